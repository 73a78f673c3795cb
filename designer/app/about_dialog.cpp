// The About box.
#include "designer/app/about_dialog.h"

#include "designer/app/app_messages.h"

#include <QApplication>
#include <QStyle>

namespace {

// Lays out the About box as a constant table of controls, then completes it when the dialog opens,
// setting the version text and the icon by their control numbers. The OK button and the support
// texts are used as the table gives them.
constexpr DialogControl kAboutControls[] = {
    {IDC_ABOUT_ICON, ControlKind::Picture, 11, 12, 20, 20},
    {IDC_ABOUT_VERSION, ControlKind::Static, 40, 12, 150, 8, "Bramblex Version 1.0"},
    {IDC_STATIC, ControlKind::GroupBox, 40, 28, 150, 40, "Support requirement"},
    {IDC_STATIC, ControlKind::Static, 48, 40, 136, 8, "Firmware: A00-2.02 or newer"},
    {IDC_STATIC, ControlKind::Static, 48, 52, 136, 8, "Trellbin: Version 1.02 or newer"},
    {IDOK, ControlKind::DefPushButton, 198, 7, 50, 14, "OK"},
};
constexpr DialogTemplate kAboutTemplate{100, "About Bramblex", 256, 76, kAboutControls};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialog(kAboutTemplate, parent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString version;
    version.Format(app_msg::kAboutVersionFormat, 1, 0, 3, 0);
    GetDlgItem(IDC_ABOUT_VERSION).SetWindowText(version);
    GetDlgItem(IDC_ABOUT_ICON).SetPicture(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
    return TRUE;
}
