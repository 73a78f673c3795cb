// The New, New Object and New Template dialogs.
#include "designer/app/new_object_dialogs.h"

#include "designer/app/form_kind_picture.h"

namespace {

// The five radio buttons have consecutive ids from IDC_KIND_ACTION, and the pictures from
// IDC_KIND_PICTURE, both in the order of the form kinds, because the code below adds the kind to
// the first id. The pictures share one rectangle, so only one may be visible at a time.
constexpr DialogControl kNewFormControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, 7, 7, 90, 86, "Form type"},
    {IDC_KIND_ACTION, ControlKind::RadioButton, 14, 20, 78, 10, "Action Form", CS_GROUP},
    {IDC_KIND_ACTION + 1, ControlKind::RadioButton, 14, 34, 78, 10, "Menu Form"},
    {IDC_KIND_ACTION + 2, ControlKind::RadioButton, 14, 48, 78, 10, "Trans. Form"},
    {IDC_KIND_ACTION + 3, ControlKind::RadioButton, 14, 62, 78, 10, "DM Form"},
    {IDC_KIND_ACTION + 4, ControlKind::RadioButton, 14, 76, 78, 10, "Option Menu Form"},
    {IDC_KIND_PICTURE, ControlKind::Picture, 104, 7, 70, 86},
    {IDC_KIND_PICTURE + 1, ControlKind::Picture, 104, 7, 70, 86},
    {IDC_KIND_PICTURE + 2, ControlKind::Picture, 104, 7, 70, 86},
    {IDC_KIND_PICTURE + 3, ControlKind::Picture, 104, 7, 70, 86},
    {IDC_KIND_PICTURE + 4, ControlKind::Picture, 104, 7, 70, 86},
    {IDOK, ControlKind::DefPushButton, 182, 7, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 182, 25, 50, 14, "Cancel"},
};
constexpr DialogTemplate kNewFormTemplate{164, "New", 240, 100, kNewFormControls};

constexpr DialogControl kNewObjectControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 44, 8, "Form Name:"},
    {IDC_NEW_NAME, ControlKind::Edit, 54, 7, 124, 12},
    {IDOK, ControlKind::DefPushButton, 72, 28, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 128, 28, 50, 14, "Cancel"},
};
constexpr DialogTemplate kNewObjectTemplate{209, "New Object", 186, 49, kNewObjectControls};

constexpr DialogControl kNewTemplateControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 30, 8, "Name:"},
    {IDC_NEW_NAME, ControlKind::Edit, 40, 7, 138, 12},
    {IDOK, ControlKind::DefPushButton, 72, 28, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 128, 28, 50, 14, "Cancel"},
};
constexpr DialogTemplate kNewTemplateTemplate{161, "New Template", 186, 49, kNewTemplateControls};

}  // namespace

// Each radio button refreshes the picture when clicked. The loop runs up to kLastFormKind, so a
// further form kind needs its own button and picture in the table above.
CNewFormDlg::CNewFormDlg(QWidget* parent) : CDialog(kNewFormTemplate, parent)
{
    for (int i = 0; i <= static_cast<int>(kLastFormKind); ++i) OnClicked(IDC_KIND_ACTION + i, [this] { showPictureOfKind(); });
}

BOOL CNewFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i <= static_cast<int>(kLastFormKind); ++i)
        GetDlgItem(IDC_KIND_PICTURE + i).SetPicture(FormKindPicture(static_cast<DWORD>(i)));
    // Leaves only the picture of the selected kind visible before the user has clicked anything.
    showPictureOfKind();
    return TRUE;
}

// m_nKind is the position in the radio group, counted from 0: "Trans. Form", the third button, is
// 2.
void CNewFormDlg::DoDataExchange(CDataExchange& dx) { DDX_Radio(dx, IDC_KIND_ACTION, m_nKind); }

void CNewFormDlg::showPictureOfKind()
{
    // Reads the buttons into m_nKind first; otherwise the picture would lag one click behind.
    // Choosing "DM Form" gives 3, which shows the fourth picture and hides the other four.
    UpdateData(true);
    for (int i = 0; i <= static_cast<int>(kLastFormKind); ++i) GetDlgItem(IDC_KIND_PICTURE + i).ShowWindow(i == m_nKind);
}

// m_strName carries the suggested name in and the typed one out; NewForm reads it after OK.
CNewObjectDlg::CNewObjectDlg(const CString& name, QWidget* parent) : CDialog(kNewObjectTemplate, parent), m_strName(name) {}

void CNewObjectDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_NEW_NAME, m_strName); }

CNewTemplateDlg::CNewTemplateDlg(const CString& name, QWidget* parent)
    : CDialog(kNewTemplateTemplate, parent), m_strName(name)
{
}

void CNewTemplateDlg::DoDataExchange(CDataExchange& dx) { DDX_Text(dx, IDC_NEW_NAME, m_strName); }
