// CPasswordSettingDlg: the password a Menu or Option Menu form asks for on entry, and what
// the program does after a correct and after a wrong input. Edits its own members; the
// caller copies them back on IDOK.
#pragma once

#include "platform/ui/dialog.h"

class CDravikDoc;

inline constexpr int IDC_PASSWORD = 1030;
inline constexpr int IDC_PASSWORD_OK_ACTION = 1031;
inline constexpr int IDC_PASSWORD_OK_GOTO_LABEL = 1032;
inline constexpr int IDC_PASSWORD_OK_TARGET = 1033;
inline constexpr int IDC_PASSWORD_BAD_ACTION = 1034;
inline constexpr int IDC_PASSWORD_BAD_GOTO_LABEL = 1035;
inline constexpr int IDC_PASSWORD_BAD_TARGET = 1036;

class CPasswordSettingDlg : public CDialog {
public:
    CPasswordSettingDlg(CString password, int okAction, int badAction, int okTargetId, int badTargetId,
                        const CDravikDoc& document, QWidget* parent = nullptr);

    CString password;
    int okAction;
    int badAction;
    int okTargetId;
    int badTargetId;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnOkActionChange();
    void OnBadActionChange();
    void OnOkTargetChange();
    void OnBadTargetChange();
    void showGotoTargets();
    int chosenForm(int listId) const;

    const CDravikDoc* document;
};
