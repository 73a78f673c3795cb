// Record Template and Insert Template.
#include "designer/app/template_dialogs.h"

#include "designer/app/app_messages.h"
#include "designer/app/bitmap_resources.h"
#include "designer/app/new_object_dialogs.h"
#include "designer/app/preview_button.h"
#include "designer/project/work_folder.h"
#include "platform/os/replace_file.h"
#include "platform/ui/message_box.h"

#include <filesystem>

namespace {

// The project form list is a little wider than designed, so that its Type column shows
// "Option Menu Form" whole at Linux fonts; what stands right of it moves along.
constexpr int kFormListWidth = 136;
// Moves an x laid out for a list 130 wide by the extra width. The list now ends at 84 + 136 = 220,
// and the Add button's 220 becomes 226, so the gap of 6 stays as designed. Changing kFormListWidth
// carries all that stands right of the list with it.
constexpr int rightOfList(int x) { return x + kFormListWidth - 130; }

// The numbers are x, y, width and height. A control right of the project form list must take its x
// through rightOfList, or a wider list would run into it; the pictures, the first label and the
// list itself keep fixed places.
constexpr DialogControl kRecordControls[] = {
    {IDC_TEMPLATE_PICTURE, ControlKind::Picture, 7, 7, 70, 80},
    {IDC_STATIC, ControlKind::Static, 84, 7, 120, 8, "Project forms:"},
    {IDC_PROJECT_FORMS, ControlKind::ListControl, 84, 17, kFormListWidth, 110},
    {IDC_FORM_PREVIEW, ControlKind::Picture, 7, 92, 70, 80},
    {IDC_TEMPLATE_ADD_FORM, ControlKind::PushButton, rightOfList(220), 50, 40, 14, "Add"},
    {IDC_TEMPLATE_REMOVE_FORM, ControlKind::PushButton, rightOfList(220), 68, 40, 14, "Remove"},
    {IDC_STATIC, ControlKind::Static, rightOfList(266), 7, 80, 8, "Templates:"},
    {IDC_TEMPLATE_LIST, ControlKind::ListBox, rightOfList(266), 17, 90, 60},
    {IDC_TEMPLATE_NEW, ControlKind::PushButton, rightOfList(360), 17, 16, 14, "+"},
    {IDC_TEMPLATE_DELETE, ControlKind::PushButton, rightOfList(360), 35, 16, 14, "-"},
    {IDC_STATIC, ControlKind::Static, rightOfList(266), 82, 90, 8, "Forms of the template:"},
    {IDC_TEMPLATE_FORMS, ControlKind::ListBox, rightOfList(266), 92, 90, 60},
    {IDOK, ControlKind::DefPushButton, rightOfList(326), 158, 50, 14, "Close"},
};
// The dialog grows with the list too: 384 becomes 390, which leaves 14 to the right of the "-"
// button ending at 366 + 16 - 6 = 376.
constexpr DialogTemplate kRecordTemplate{160, "Record Template", rightOfList(384), 180, kRecordControls};

constexpr DialogControl kInsertControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 7, 90, 8, "Templates:"},
    {IDC_TEMPLATE_LIST, ControlKind::ListBox, 7, 17, 90, 70},
    {IDC_STATIC, ControlKind::Static, 104, 7, 90, 8, "Forms:"},
    {IDC_TEMPLATE_FORMS, ControlKind::ListBox, 104, 17, 90, 70},
    {IDC_FORM_PREVIEW, ControlKind::Picture, 201, 17, 70, 80},
    {IDOK, ControlKind::DefPushButton, 165, 104, 50, 14, "Insert"},
    {IDCANCEL, ControlKind::PushButton, 221, 104, 50, 14, "Cancel"},
};
constexpr DialogTemplate kInsertTemplate{162, "Insert Template", 278, 125, kInsertControls};

// Text for the Type column of the project form list. A kind outside the five leaves its cell blank
// instead of failing.
const char* kindText(DWORD kind)
{
    switch (kind) {
    case ActionForm: return "Action Form";
    case MenuForm: return "Menu";
    case TransForm: return "Trans. Form";
    case DMForm: return "DM Form";
    case OptionMenuForm: return "Option Menu Form";
    default: return "";
    }
}

// Reading, writing, deleting and the path handed out by the insert dialog all come through here,
// so a name from the list box leads to the same file everywhere.
std::string templatePath(const CString& name) { return TemplatePath(TemplateFolder(), name); }

// Reads the named template into forms (emptied first); the names go into the list box.
// With render, each form's preview is rendered for the preview button.
void readTemplateInto(CDialog& dialog, const CString& name, CDravikDoc& doc, DocumentPrompts& prompts,
                      FormList& forms, bool render)
{
    // Clearing destroys the forms of the previous template, so a preview showing one of them must
    // let go before this call. If the file can't be opened, forms and the list box both end up
    // empty.
    forms.clear();
    CFile file;
    if (file.Open(templatePath(name), CFile::modeRead | CFile::typeBinary)) {
        CArchive ar(file, CArchive::load);
        ReadTemplate(ar, doc, forms, prompts);
    }
    // The insert dialog asks for this because it previews the template's forms. The record dialog
    // previews only the project's forms and passes false.
    if (render) {
        for (const auto& form : forms) {
            form->RenderTitle();
            form->DrawPreviewBody();
        }
    }
    CDlgItem list = dialog.GetDlgItem(IDC_TEMPLATE_FORMS);
    list.ResetContent();
    // Names go in by the order of forms, and the handlers use a list row directly as an index into
    // that vector. Whoever changes one must keep the other in step.
    for (const auto& form : forms) list.AddString(form->m_strName);
}

bool writeTemplateFile(const CString& name, const FormList& forms)
{
    // The callback writes the whole template each time; there is no appending of single forms. The
    // archive is declared inside it so that it is finished with the file before ReplaceFile
    // carries on.
    return platform::ReplaceFile(templatePath(name), [&forms](CFile& file) {
        CArchive ar(file, CArchive::store);
        WriteTemplate(ar, forms);
    });
}

}  // namespace

bool IsUsableTemplateName(const CString& name)
{
    // A separator anywhere is refused, so "a/b" fails, while dots within a longer name are fine:
    // "..x" and "v1.2" pass. The backslash is refused as well, although Linux would take it as an
    // ordinary character.
    return !name.IsEmpty() && name.Find('/') < 0 && name.Find('\\') < 0 && name != "." && name != "..";
}

void FillTemplateList(CDialog& dialog, int listId)
{
    CDlgItem list = dialog.GetDlgItem(listId);
    list.ResetContent();
    for (const CString& name : ListTemplateNames(TemplateFolder())) list.AddString(name);
}

CRecordTemplateDlg::CRecordTemplateDlg(CDravikDoc& doc, DocumentPrompts& prompts, QWidget* parent)
    : CDialog(kRecordTemplate, parent), m_doc(doc), m_prompts(prompts)
{
    // The project list reports to the same handler by click and by selection change, so moving
    // through it with the keyboard updates the preview, and a click on the row already selected
    // does so too.
    OnNotify(IDC_TEMPLATE_LIST, Notify::SelChange, [this] { onTemplateSelected(); });
    OnClicked(IDC_TEMPLATE_NEW, [this] { onAddTemplate(); });
    OnClicked(IDC_TEMPLATE_DELETE, [this] { onDeleteTemplate(); });
    OnClicked(IDC_TEMPLATE_ADD_FORM, [this] { onAddForm(); });
    OnClicked(IDC_TEMPLATE_REMOVE_FORM, [this] { onRemoveForm(); });
    OnClicked(IDC_PROJECT_FORMS, [this] { onProjectFormSelected(); });
    OnNotify(IDC_PROJECT_FORMS, Notify::SelChange, [this] { onProjectFormSelected(); });
}

BOOL CRecordTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* picture = SubclassDlgItem<CPreviewButton>(IDC_TEMPLATE_PICTURE)) picture->SetBitmap(IDB_TEMPLATE_PICTURE);
    m_pPreview = SubclassDlgItem<CPreviewButton>(IDC_FORM_PREVIEW);
    // No template is selected when the dialog opens, so the forms left from an earlier run of the
    // same dialog object must not stay.
    m_forms.clear();
    CDlgItem projectForms = GetDlgItem(IDC_PROJECT_FORMS);
    projectForms.InsertColumn(0, "Action Form", 110);
    projectForms.InsertColumn(1, "Type", 80);
    for (const auto& form : m_doc.m_FormList) {
        // Rows follow the order of m_FormList; onProjectFormSelected and onAddForm take the
        // selected row as the index of the form, so this list must not be sorted or filtered on
        // its own.
        const int row = projectForms.AddString(form->m_strName);
        projectForms.SetItemText(row, 1, kindText(form->m_nKind));
    }
    LoadTemplateList();
    return TRUE;
}

void CRecordTemplateDlg::onProjectFormSelected()
{
    const int row = GetDlgItem(IDC_PROJECT_FORMS).GetCurSel();
    // The preview pointer is null until OnInitDialog has set it, and a row of -1 means that
    // nothing is selected; the range test comes before the cast to size_t, where -1 would become a
    // huge index.
    if (!m_pPreview || row < 0 || row >= static_cast<int>(m_doc.m_FormList.size())) return;
    m_pPreview->SetForm(m_doc.m_FormList[static_cast<size_t>(row)].get());
}

void CRecordTemplateDlg::LoadTemplateList() { FillTemplateList(*this, IDC_TEMPLATE_LIST); }

// The name comes from the list box at each call; no copy of it is kept. onTemplateSelected takes
// an empty name as no selection.
CString CRecordTemplateDlg::selectedTemplate()
{
    CDlgItem list = GetDlgItem(IDC_TEMPLATE_LIST);
    return list.GetText(list.GetCurSel());
}

void CRecordTemplateDlg::onTemplateSelected()
{
    const CString name = selectedTemplate();
    if (name.IsEmpty()) return;
    readTemplateInto(*this, name, m_doc, m_prompts, m_forms, false);
}

void CRecordTemplateDlg::onAddTemplate()
{
    // The dialog opens with a proposed name, but the user may type another one, so the result is
    // checked before it becomes part of a path.
    CNewTemplateDlg dialog(ProposeTemplateName(TemplateFolder()), GetWindow());
    if (dialog.DoModal() != IDOK) return;
    if (!IsUsableTemplateName(dialog.m_strName)) {
        AfxMessageBox(app_msg::kBadTemplateName, MB_ICONWARNING);
        return;
    }
    std::error_code ec;
    // A template of that name holds recorded forms: replacing it with an empty one loses them.
    if (std::filesystem::exists(templatePath(dialog.m_strName), ec)) {
        CString question;
        question.Format(app_msg::kReplaceTemplateFormat, dialog.m_strName.GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    // m_forms has to be empty before the write, since it is what gets written: the new template
    // starts as a file with no forms, and later additions rewrite it.
    m_forms.clear();
    GetDlgItem(IDC_TEMPLATE_FORMS).ResetContent();
    // The Template folder may not exist before the first template is recorded. The error code
    // keeps this call from throwing; a folder that could not be made shows up as the failed write
    // below.
    std::filesystem::create_directories(TemplateFolder(), ec);
    if (!writeTemplateFile(dialog.m_strName, m_forms)) {
        CString text;
        text.Format(app_msg::kTemplateNotWrittenFormat, dialog.m_strName.GetString());
        AfxMessageBox(text, MB_ICONWARNING);
        return;
    }
    CDlgItem list = GetDlgItem(IDC_TEMPLATE_LIST);
    int index = list.FindStringExact(dialog.m_strName);  // a replaced template keeps its line
    if (index < 0) index = list.AddString(dialog.m_strName);
    // Selecting the new line makes it the target of onAddForm, and the emptied m_forms already
    // matches it.
    list.SetCurSel(index);
}

void CRecordTemplateDlg::onDeleteTemplate()
{
    CDlgItem list = GetDlgItem(IDC_TEMPLATE_LIST);
    const int index = list.GetCurSel();
    if (index < 0) return;
    // The name must be read before its line is deleted, because afterwards the index belongs to
    // the next template or to none.
    const CString name = list.GetText(index);
    list.DeleteString(index);
    std::error_code ec;
    std::filesystem::remove(templatePath(name), ec);
    // With its template gone, the form list has nothing to belong to, so both the vector and its
    // list box are emptied.
    m_forms.clear();
    GetDlgItem(IDC_TEMPLATE_FORMS).ResetContent();
}

// onAddForm and onRemoveForm change m_forms first and then call this. On false they have to undo
// their change themselves, so that memory and list box agree with the file that was not replaced.
bool CRecordTemplateDlg::writeSelectedTemplate()
{
    const CString name = selectedTemplate();
    if (writeTemplateFile(name, m_forms)) return true;
    CString text;
    text.Format(app_msg::kTemplateNotWrittenFormat, name.GetString());
    AfxMessageBox(text, MB_ICONWARNING);
    return false;
}

void CRecordTemplateDlg::onAddForm()
{
    const int row = GetDlgItem(IDC_PROJECT_FORMS).GetCurSel();
    if (row < 0 || row >= static_cast<int>(m_doc.m_FormList.size())) {
        AfxMessageBox(app_msg::kNoFormToAdd, MB_ICONWARNING);
        return;
    }
    if (GetDlgItem(IDC_TEMPLATE_LIST).GetCurSel() < 0) {
        AfxMessageBox(app_msg::kNoTemplateToAddIn, MB_ICONWARNING);
        return;
    }
    const CForm& source = *m_doc.m_FormList[static_cast<size_t>(row)];
    // The template gets a form of its own built from the source's settings, so m_forms never
    // shares ownership of a project form and clearing it leaves the project alone.
    auto copy = std::make_unique<CForm>(m_doc);
    copy->CopyTemplateSettings(source);
    copy->RenderTitle();
    copy->DrawPreviewBody();
    m_forms.push_back(std::move(copy));
    if (!writeSelectedTemplate()) {
        // Takes back the form just pushed, which is the last one. The list box has not been
        // touched yet, so nothing else needs undoing.
        m_forms.pop_back();
        return;
    }
    GetDlgItem(IDC_TEMPLATE_FORMS).AddString(source.m_strName);
}

void CRecordTemplateDlg::onRemoveForm()
{
    CDlgItem list = GetDlgItem(IDC_TEMPLATE_FORMS);
    const int index = list.GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_forms.size())) {
        AfxMessageBox(app_msg::kNoFormToRemove, MB_ICONWARNING);
        return;
    }
    // The form is moved out, not destroyed, so that a failed write can put it back at the same
    // index: removing B from A, B, C writes A, C, and on failure B returns between them.
    auto removed = std::move(m_forms[static_cast<size_t>(index)]);
    m_forms.erase(m_forms.begin() + index);
    if (!writeSelectedTemplate()) {
        m_forms.insert(m_forms.begin() + index, std::move(removed));
        return;
    }
    list.DeleteString(index);
}

CInsertTemplateDlg::CInsertTemplateDlg(CDravikDoc& doc, DocumentPrompts& prompts, QWidget* parent)
    : CDialog(kInsertTemplate, parent), m_doc(doc), m_prompts(prompts)
{
    OnNotify(IDC_TEMPLATE_LIST, Notify::SelChange, [this] { onTemplateSelected(); });
    OnNotify(IDC_TEMPLATE_FORMS, Notify::SelChange, [this] { onFormSelected(); });
}

BOOL CInsertTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pPreview = SubclassDlgItem<CPreviewButton>(IDC_FORM_PREVIEW);
    FillTemplateList(*this, IDC_TEMPLATE_LIST);
    return TRUE;
}

void CInsertTemplateDlg::onTemplateSelected()
{
    CDlgItem list = GetDlgItem(IDC_TEMPLATE_LIST);
    const CString name = list.GetText(list.GetCurSel());
    if (name.IsEmpty()) return;
    // The forms shown so far are about to go.
    if (m_pPreview) m_pPreview->SetForm(nullptr);
    readTemplateInto(*this, name, m_doc, m_prompts, m_forms, true);
}

void CInsertTemplateDlg::onFormSelected()
{
    const int index = GetDlgItem(IDC_TEMPLATE_FORMS).GetCurSel();
    // The index is checked against m_forms, not the list box, because the pointer handed to the
    // preview comes from the vector, which keeps owning the form.
    if (!m_pPreview || index < 0 || index >= static_cast<int>(m_forms.size())) return;
    m_pPreview->SetForm(m_forms[static_cast<size_t>(index)].get());
}

// Only stores the path and closes; the forms read for the preview are not put into the project
// here. Without a selection the dialog stays open and m_strPath keeps its value.
void CInsertTemplateDlg::OnOK()
{
    CDlgItem list = GetDlgItem(IDC_TEMPLATE_LIST);
    if (list.GetCurSel() < 0) {
        AfxMessageBox(app_msg::kNoTemplateToInsert, MB_ICONWARNING);
        return;
    }
    m_strPath = CString(templatePath(list.GetText(list.GetCurSel())));
    EndDialog(IDOK);
}
