// CKeyDefineDlg: takes one terminal key value for a key picker, showing the key table.
#pragma once

#include "platform/ui/dialog.h"

inline constexpr int IDC_KEY_VALUE = 3201;
inline constexpr int IDC_KEY_TABLE = 3202;

class CKeyDefineDlg : public CDialog {
public:
    // programmableKey: for the picker of P1, P2 or P3 that key's own value (21 to 23), so
    // that the other two are refused; 0 for any other key.
    explicit CKeyDefineDlg(DWORD keyValue, DWORD programmableKey = 0, QWidget* parent = nullptr);

    // A value the terminal's keypad can produce: the keys of the table but DEL.
    static bool IsAccessibleKey(DWORD value, DWORD programmableKey = 0);

    DWORD keyValue;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    DWORD programmableKey;
};
