// The Data Verify dialog: the range rule, the description and the ordered range of OK.
#include "designer/dialogs/data_verify_dlg.h"

#include "designer/dialogs/action_lists.h"
#include "designer/dialogs/branch_group_layout.h"
#include "designer/dialogs/form_working_copy.h"

#include <utility>

namespace {

// Lets the user compare all of a variable's data or a range of its digits, and shows the check as
// a sentence that is rebuilt whenever the choice or a digit changes. The two outcome groups, with
// their events and values, are handled by branches. The action passed in is only read: after OK
// the caller collects the results through WriteResults, while OnOK itself writes the indications
// to the working copy's document.
constexpr DialogControl kDataVerifyControls[] = {
    {IDC_VERIFY_ALL, ControlKind::RadioButton, 10, 10, 60, 10, "All Data", CS_GROUP},
    {IDC_VERIFY_ASSIGNED, ControlKind::RadioButton, 80, 10, 70, 10, "Assigned Digit"},
    {IDC_VERIFY_FROM, ControlKind::Edit, 154, 9, 30, 12, "", CS_NUMBER},
    {IDC_STATIC, ControlKind::Static, 188, 11, 8, 8, "~"},
    {IDC_VERIFY_TO, ControlKind::Edit, 198, 9, 30, 12, "", CS_NUMBER},
    QV_OUTCOME_GROUP(kVerifyBranches[0], 7, 28, "Data Identical", "Inidcation"),
    QV_OUTCOME_GROUP(kVerifyBranches[1], 157, 28, "Data Difference", "Inidcation"),
    {IDC_VERIFY_DESCRIPTION, ControlKind::Static, 7, 146, 296, 18, "", CS_CENTER},
    {IDOK, ControlKind::DefPushButton, 100, 170, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 160, 170, 50, 14, "Cancel"},
};
constexpr DialogTemplate kDataVerifyTemplate{202, "Data Verify", 310, 192, kDataVerifyControls};

// Tells describe where the other side of the comparison comes from: the constant, the second
// variable, or a field of the data file.
enum VerifyWith : DWORD { WithConstant = 0, WithVariable = 1, WithLookupFile = 2 };

}  // namespace

// The range and digits are edited as copies. The m_bVerifyPart flag becomes a radio index, 0 for
// all data and 1 for assigned digits.
CDataVerifyDlg::CDataVerifyDlg(const CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kDataVerifyTemplate, parent), action(&action), working(&working),
      branches(*this, working.Document(), kVerifyBranches, action), range(action.m_bVerifyPart ? 1 : 0),
      fromDigit(action.m_nVerifyFrom), toDigit(action.m_nVerifyTo)
{
    for (auto& handler : branches.Handlers()) OnNotify(handler.id, handler.code, handler.run);
    OnClicked(IDC_VERIFY_ALL, [this] { OnRange(); });
    OnClicked(IDC_VERIFY_ASSIGNED, [this] { OnRange(); });
    OnNotify(IDC_VERIFY_FROM, Notify::Changed, [this] { OnDigits(); });
    OnNotify(IDC_VERIFY_TO, Notify::Changed, [this] { OnDigits(); });
}

BOOL CDataVerifyDlg::OnInitDialog()
{
    branches.PrepareControls();
    CDialog::OnInitDialog();
    branches.Open();
    verified = WorkingVariableById(working->Variables(), action->m_nVerifyVariable);
    comparedVariable = WorkingVariableById(working->Variables(), action->m_nVerifyVariable2);
    // The first file with the id is kept. Without a match the pointer stays null, and describe
    // shows an empty line for a lookup check.
    for (const auto& file : working->Document().m_DataFileList)
        if (!comparedFile && file->m_nId == action->m_nVerifyFile) comparedFile = file.get();
    // Set only after the controls are filled and the names found, so that OnDigits ignores changes
    // raised by the filling itself. OnRange then builds the first description.
    opened = true;
    OnRange();
    branches.RunAllRules();
    return TRUE;
}

void CDataVerifyDlg::DoDataExchange(CDataExchange& dx)
{
    // IDC_VERIFY_ALL opens the radio group, so range is the chosen button's place in it; the order
    // of the two buttons in the template matters.
    DDX_Radio(dx, IDC_VERIFY_ALL, range);
    DDX_Text(dx, IDC_VERIFY_FROM, fromDigit);
    DDX_Text(dx, IDC_VERIFY_TO, toDigit);
    branches.Exchange(dx);
}

void CDataVerifyDlg::OnRange()
{
    UpdateData(true);
    GetDlgItem(IDC_VERIFY_FROM).EnableWindow(range == 1);
    GetDlgItem(IDC_VERIFY_TO).EnableWindow(range == 1);
    describe();
}

void CDataVerifyDlg::OnDigits()
{
    if (!opened) return;
    UpdateData(true);
    describe();
}

void CDataVerifyDlg::describe()
{
    if (!verified) return;
    CString head;
    // Digits 2 to 5 of a variable named Code checked against the constant 123 read: Verify that
    // Code(2 ~ 5 digits) is same with "123".
    if (range == 1) head.Format("Verify that %s(%u ~ %u digits) is same with ", verified->m_strName.GetString(), fromDigit, toDigit);
    else head.Format("Verify that %s(full data) is same with ", verified->m_strName.GetString());
    // Emptied first, so an unknown kind or a missing variable or file blanks the line instead of
    // leaving the previous sentence.
    description.Empty();
    switch (action->m_nVerifyKind) {
    case WithConstant: description = head + "\"" + action->m_strVerifyConstant + "\""; break;
    case WithVariable:
        if (comparedVariable) description = head + comparedVariable->m_strName;
        break;
    case WithLookupFile:
        if (comparedFile) {
            description = head;
            description.AppendFormat("%s-Field%u", comparedFile->m_strCaption.GetString(), action->m_nVerifyField);
        }
        break;
    default: break;
    }
    GetDlgItem(IDC_VERIFY_DESCRIPTION).SetWindowText(description);
}

// The digits are written for all data too, so the range is kept if the choice is changed later.
void CDataVerifyDlg::WriteResults(CFormAction& target) const
{
    target.m_bVerifyPart = range == 1;
    target.m_nVerifyFrom = fromDigit;
    target.m_nVerifyTo = toDigit;
    branches.WriteTo(target);
}

void CDataVerifyDlg::OnOK()
{
    if (!UpdateData(true)) return;
    if (fromDigit > toDigit) {
        std::swap(fromDigit, toDigit);
        // Keeps OnDigits quiet during the refill. With 8 ~ 3 swapped to 3 ~ 8, a change event from
        // the first box could read the second box's old 3 back into toDigit.
        opened = false;
        UpdateData(false);
        opened = true;
    }
    branches.WriteIndications(working->Document());
    // Told only after the new indications are in the document.
    working->OnIndicationsReplaced();
    EndDialog(IDOK);
}
