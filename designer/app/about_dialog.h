// CAboutDlg: the About box with the program's version and the supported firmware.
#pragma once

#include "platform/ui/dialog.h"

inline constexpr int IDC_ABOUT_VERSION = 1365;
inline constexpr int IDC_ABOUT_ICON = 1366;

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
