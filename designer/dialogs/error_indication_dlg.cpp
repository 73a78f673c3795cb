// The Error Indication dialog: the Default indication keeps its caption, the beeper's
// frequency and duration count only while the beeper is on.
#include "designer/dialogs/error_indication_dlg.h"

namespace {

// Edits copies of one indication's fields and writes them to the record only when OK has passed
// the range checks, so Cancel leaves the record as it was. OnBeeper runs once at the start and
// again on each click of the Beeper box, enabling the frequency and duration boxes to match it.
constexpr DialogControl kErrorIndicationControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 38, 8, "Caption:"},
    {IDC_INDICATION_CAPTION, ControlKind::Edit, 48, 7, 130, 12},
    {IDC_INDICATION_LED, ControlKind::CheckBox, 7, 26, 50, 10, "LED"},
    {IDC_INDICATION_VIBRATOR, ControlKind::CheckBox, 62, 26, 55, 10, "Vibrator"},
    {IDC_INDICATION_BEEPER, ControlKind::CheckBox, 122, 26, 50, 10, "Beeper"},
    {IDC_STATIC, ControlKind::Static, 7, 45, 42, 8, "Frequency:"},
    {IDC_INDICATION_FREQUENCY, ControlKind::Edit, 52, 43, 40, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 97, 45, 75, 8, "( 1 ~ 2700 Hz)"},
    {IDC_STATIC, ControlKind::Static, 7, 62, 42, 8, "Duration:"},
    {IDC_INDICATION_DURATION, ControlKind::Edit, 52, 60, 40, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 97, 62, 75, 8, "(0.01 sec.)"},
    {IDOK, ControlKind::DefPushButton, 38, 84, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 98, 84, 50, 14, "Cancel"},
};
constexpr DialogTemplate kErrorIndicationTemplate{269, "Error Indication", 186, 106, kErrorIndicationControls};

constexpr DWORD kMaxFrequency = 2700;
// The largest duration accepted, in the label's steps of 0.01 seconds: 1000 is 10 seconds.
constexpr DWORD kMaxDuration = 1000;

}  // namespace

// The record is held by reference and written in OnOK, so it must outlive the dialog.
CErrorIndicationDlg::CErrorIndicationDlg(CIndication& record, QWidget* parent)
    : CDialog(kErrorIndicationTemplate, parent), record(record), beeper(record.m_bBeeper), led(record.m_bLED),
      vibrator(record.m_bVibrator), caption(record.m_strCaption), duration(record.m_nDuration),
      frequency(record.m_nFrequency)
{
    OnClicked(IDC_INDICATION_BEEPER, [this] { OnBeeper(); });
}

BOOL CErrorIndicationDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The Default indication keeps its name.
    GetDlgItem(IDC_INDICATION_CAPTION).EnableWindow(record.m_nId != 0);
    // Comes after the base call has filled the boxes, because OnBeeper reads them back before it
    // sets the enabled state.
    OnBeeper();
    return TRUE;
}

void CErrorIndicationDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Check(dx, IDC_INDICATION_BEEPER, beeper);
    DDX_Check(dx, IDC_INDICATION_LED, led);
    DDX_Check(dx, IDC_INDICATION_VIBRATOR, vibrator);
    DDX_Text(dx, IDC_INDICATION_CAPTION, caption);
    DDX_Text(dx, IDC_INDICATION_DURATION, duration);
    // Stands directly after its own field's transfer, so a failure is reported on that box. Both
    // ends of the range are accepted, and 0 is refused.
    DDV_MinMaxUInt(dx, duration, 1, kMaxDuration);
    DDX_Text(dx, IDC_INDICATION_FREQUENCY, frequency);
    DDV_MinMaxUInt(dx, frequency, 1, kMaxFrequency);
}

void CErrorIndicationDlg::OnBeeper()
{
    UpdateData(TRUE);
    const bool on = beeper != 0;  // read first, so taken even when a value below fails
    GetDlgItem(IDC_INDICATION_FREQUENCY).EnableWindow(on);
    GetDlgItem(IDC_INDICATION_DURATION).EnableWindow(on);
}

void CErrorIndicationDlg::OnOK()
{
    // A failed range check keeps the dialog open, with no field of the record written yet.
    if (!UpdateData(TRUE)) return;
    // For the Default indication the disabled box still holds the loaded caption, so the same text
    // is written back.
    record.m_strCaption = caption;
    record.m_bLED = led;
    record.m_bVibrator = vibrator;
    record.m_bBeeper = beeper;
    record.m_nDuration = duration;
    record.m_nFrequency = frequency;
    EndDialog(IDOK);
}
