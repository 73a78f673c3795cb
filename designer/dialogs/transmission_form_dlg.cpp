// The Transmission Form dialog: caption, port, the baud rate shown for "Com" only, and ESC.
#include "designer/dialogs/transmission_form_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_setup_text.h"
#include "designer/dialogs/form_target_list.h"

namespace {

// The baud label and list start hidden, and the label has no text yet; OnPortChange shows and
// fills both when the port is "Com".
constexpr DialogControl kTransmissionFormControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 34, 8, "Caption:"},
    {IDC_TRANS_CAPTION, ControlKind::Edit, 45, 7, 122, 12},
    {IDC_STATIC, ControlKind::GroupBox, 7, 26, 160, 52, "Terminal Communication setting"},
    {IDC_STATIC, ControlKind::Static, 14, 42, 34, 8, "Port:"},
    {IDC_TRANS_PORT, ControlKind::ComboBox, 55, 40, 104, 80},
    {IDC_TRANS_BAUD_LABEL, ControlKind::Static, 14, 60, 38, 8, "", CS_HIDDEN},
    {IDC_TRANS_BAUD, ControlKind::ComboBox, 55, 58, 104, 100, "", CS_HIDDEN},
    {IDC_STATIC, ControlKind::Static, 7, 88, 34, 8, "ESC:"},
    {IDC_TRANS_ESC, ControlKind::ComboBox, 45, 86, 122, 100},
    {IDOK, ControlKind::DefPushButton, 30, 108, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 94, 108, 50, 14, "Cancel"},
};
constexpr DialogTemplate kTransmissionFormTemplate{kTransmissionFormDialogId, dlg_msg::kTransmissionFormCaption, 174, 130,
                                                   kTransmissionFormControls};

// The position in this list is the number stored in the form, so reordering the names would change
// the meaning of saved projects. The same holds for the baud rates below, where "9600" is stored
// as 5.
constexpr const char* kPortNames[] = {"By System Setting", "Com", "USB", "BlueTooth", "WIFI"};
constexpr const char* kBaudNames[] = {"By System", "115200", "57600", "38400", "19200", "9600", "4800"};
// Must stay the position of "Com" in kPortNames.
constexpr int kPortCom = 1;

}  // namespace

// Works on copies of the caption, port and rate, so Cancel has nothing to undo. The form and the
// document are kept as pointers and must outlive the dialog.
CTransmissionFormDlg::CTransmissionFormDlg(CForm& form, CDravikDoc& document, QWidget* parent)
    : CDialog(kTransmissionFormTemplate, parent), form(&form), document(&document), caption(form.m_strName),
      transPort(static_cast<int>(form.m_nTransPort)), transBaud(static_cast<int>(form.m_nTransBaud))
{
    OnNotify(IDC_TRANS_PORT, Notify::SelChange, [this] { OnPortChange(); });
    OnNotify(IDC_TRANS_BAUD, Notify::SelChange, [this] { OnBaudChange(); });
}

BOOL CTransmissionFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CDlgItem port = GetDlgItem(IDC_TRANS_PORT);
    for (const char* name : kPortNames) port.AddString(name);
    port.SetCurSel(transPort);
    FillFormTargetList(GetDlgItem(IDC_TRANS_ESC), *document, form->m_nEscForm);
    // Applies the port rule to the stored port, so that a form already set to "Com" opens with its
    // rate visible.
    OnPortChange();
    return TRUE;
}

// Only the caption is exchanged here: the port and rate are tracked by their change handlers, and
// the ESC target is read in OnOK.
void CTransmissionFormDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_TRANS_CAPTION, caption); }

void CTransmissionFormDlg::OnPortChange()
{
    // A port this dialog does not list stays as stored until the user picks one.
    if (const int selection = GetDlgItem(IDC_TRANS_PORT).GetCurSel(); selection >= 0) transPort = selection;
    CDlgItem label = GetDlgItem(IDC_TRANS_BAUD_LABEL);
    CDlgItem baud = GetDlgItem(IDC_TRANS_BAUD);
    label.ShowWindow(false);
    baud.ShowWindow(false);
    if (transPort != kPortCom) return;
    label.ShowWindow(true);
    label.SetWindowText("Baudrate:");
    baud.ShowWindow(true);
    // The list is filled again each time "Com" is chosen, so without clearing it the rates would
    // pile up.
    baud.ResetContent();
    for (const char* name : kBaudNames) baud.AddString(name);
    // transBaud outlives a change of port: 9600 chosen under "Com" is selected again after going
    // to USB and back.
    baud.SetCurSel(transBaud);
}

void CTransmissionFormDlg::OnBaudChange()
{
    if (transPort != kPortCom) return;
    if (const int selection = GetDlgItem(IDC_TRANS_BAUD).GetCurSel(); selection >= 0) transBaud = selection;
}

// Checks everything before the first write, so a refused caption leaves the form untouched and the
// dialog open.
void CTransmissionFormDlg::OnOK()
{
    if (!UpdateData(true)) return;
    if (!IsValidCaption(caption)) {
        AfxMessageBox(dlg_msg::kCaptionInvalid);
        return;
    }
    form->m_strName = caption;
    form->m_nTransPort = static_cast<DWORD>(transPort);
    // Written for every port, so the rate is still there if the form is set back to "Com" later.
    form->m_nTransBaud = static_cast<DWORD>(transBaud);
    form->m_nEscForm = ChosenFormTarget(GetDlgItem(IDC_TRANS_ESC), *document);
    EndDialog(IDOK);
}
