// The item dialog: fields filled from the chosen message, checked on OK.
#include "devicewindow/window/string_item_dlg.h"

#include <QLineEdit>

#include "devicewindow/device/string_table_texts.h"
#include "devicewindow/window/string_text.h"

namespace {

// Edits the id and caption of one string-table message. OnInitDialog fills the fields from the
// members id, value and caption, so these must be set before the dialog opens. OnOK has the list
// check what was typed: a problem is reported and the dialog stays open with the members
// unchanged, otherwise they take the new text and the dialog ends with IDOK. Text is converted
// with the same character set both ways.
constexpr DialogControl kItemControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 36, 9, "ID:"},
    {IDC_ITEM_ID, ControlKind::Edit, 46, 7, 180, 12},
    {IDC_STATIC, ControlKind::Static, 7, 25, 36, 9, "Value:"},
    {IDC_ITEM_VALUE, ControlKind::Edit, 46, 23, 40, 12, "", CS_DISABLED},
    {IDC_STATIC, ControlKind::Static, 7, 41, 36, 9, "Caption:"},
    {IDC_ITEM_CAPTION, ControlKind::Edit, 46, 39, 180, 12},
    {IDOK, ControlKind::DefPushButton, 122, 58, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 176, 58, 50, 14, "Cancel"},
};
constexpr DialogTemplate kItemTemplate{IDD_STRING_ITEM, mimbrel::texts::kStringItemTitle, 233, 79, kItemControls};

constexpr int kValueMaxChars = 4;

}  // namespace

CStringItemDlg::CStringItemDlg(Mode mode, std::size_t index, const mimbrel::StringTable& list, int charSet,
                               QWidget* parent)
    : CDialog(kItemTemplate, parent), mode_(mode), index_(index), list_(list), charSet_(charSet)
{
}

BOOL CStringItemDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Limits the field only; OnOK builds the default id from the member.
    if (auto* field = qobject_cast<QLineEdit*>(GetDlgItem(IDC_ITEM_VALUE).widget())) field->setMaxLength(kValueMaxChars);
    GetDlgItem(IDC_ITEM_ID).SetWindowTextW(mimbrel::FromCodePage(charSet_, id));
    GetDlgItem(IDC_ITEM_VALUE).SetWindowTextW(mimbrel::FromCodePage(charSet_, value));
    GetDlgItem(IDC_ITEM_CAPTION).SetWindowTextW(mimbrel::FromCodePage(charSet_, caption));
    // The value follows from the place in the list; it is never typed.
    GetDlgItem(IDC_ITEM_VALUE).EnableWindow(false);
    GetDlgItem(IDC_ITEM_ID).SetFocus();
    return TRUE;
}

void CStringItemDlg::OnOK()
{
    // Only the id is trimmed, so one made of blanks counts as empty below, while a caption keeps
    // its outer spaces.
    std::string typedId = mimbrel::ToCodePage(charSet_, GetDlgItem(IDC_ITEM_ID).GetWindowTextW().trimmed());
    const std::string typedCaption = mimbrel::ToCodePage(charSet_, GetDlgItem(IDC_ITEM_CAPTION).GetWindowTextW());
    // With value "12" an empty id becomes "IDS_STRING_12", and it is checked for duplicates like a
    // typed one.
    if (typedId.empty()) typedId = "IDS_STRING_" + value;
    // When modifying, the message's own index goes along so that keeping its id is no clash;
    // otherwise the largest size_t stands for no entry.
    const std::size_t self = mode_ == kModify ? index_ : static_cast<std::size_t>(-1);
    switch (list_.Check(typedId, typedCaption, self)) {
    case mimbrel::ItemProblem::kDuplicateId:
        AfxMessageBox(mimbrel::texts::kDuplicateId);
        GetDlgItem(IDC_ITEM_ID).SetFocus();
        return;
    case mimbrel::ItemProblem::kCaptionTooLong:
        AfxMessageBox(mimbrel::texts::kCaptionTooLong);
        GetDlgItem(IDC_ITEM_CAPTION).SetFocus();
        return;
    case mimbrel::ItemProblem::kNone: break;
    }
    id = std::move(typedId);
    caption = typedCaption;
    EndDialog(IDOK);
}
