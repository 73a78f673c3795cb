// CStringItemDlg: one message of the string table: its ID, value and caption.
#pragma once

#include <cstddef>
#include <string>

#include "devicewindow/device/string_table.h"
#include "platform/ui/dialog.h"

inline constexpr int IDD_STRING_ITEM = 12042;
inline constexpr int IDC_ITEM_ID = 12040;
inline constexpr int IDC_ITEM_VALUE = 12041;
inline constexpr int IDC_ITEM_CAPTION = 12042;

class CStringItemDlg : public CDialog {
public:
    enum Mode { kInsertBefore = 1, kInsertAfter = 2, kModify = 3 };

    // Texts are bytes in the code page of charSet (the string file's); list is checked against.
    CStringItemDlg(Mode mode, std::size_t index, const mimbrel::StringTable& list, int charSet,
                   QWidget* parent = nullptr);

    std::string id;
    std::string value;
    std::string caption;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    Mode mode_;
    std::size_t index_;
    const mimbrel::StringTable& list_;
    int charSet_;
};
