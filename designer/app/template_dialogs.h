// The Record Template and Insert Template dialogs: recording forms of the project into
// template files of the Template folder, and choosing a template to insert.
#pragma once

#include "designer/project/document.h"
#include "designer/project/template_file.h"
#include "platform/ui/dialog.h"

class CPreviewButton;

inline constexpr int IDC_PROJECT_FORMS = 1107;
inline constexpr int IDC_TEMPLATE_ADD_FORM = 1105;
inline constexpr int IDC_FORM_PREVIEW = 1157;
inline constexpr int IDC_TEMPLATE_LIST = 1159;
inline constexpr int IDC_TEMPLATE_FORMS = 1161;
inline constexpr int IDC_TEMPLATE_REMOVE_FORM = 1171;
inline constexpr int IDC_TEMPLATE_PICTURE = 1176;
inline constexpr int IDC_TEMPLATE_NEW = 1333;
inline constexpr int IDC_TEMPLATE_DELETE = 1334;

// Dialog 160 "Record Template".
class CRecordTemplateDlg : public CDialog {
public:
    CRecordTemplateDlg(CDravikDoc& doc, DocumentPrompts& prompts, QWidget* parent = nullptr);
    void LoadTemplateList();

protected:
    BOOL OnInitDialog() override;

private:
    void onTemplateSelected();
    void onAddTemplate();
    void onDeleteTemplate();
    void onAddForm();
    void onRemoveForm();
    void onProjectFormSelected();
    CString selectedTemplate();
    // Rewrites the selected template from the form list; false (and a message) on failure.
    bool writeSelectedTemplate();

    CDravikDoc& m_doc;
    DocumentPrompts& m_prompts;
    FormList m_forms;
    CPreviewButton* m_pPreview = nullptr;  // owned by the dialog's window while it runs
};

// Dialog 162 "Insert Template"; on OK m_strPath names the chosen template file.
class CInsertTemplateDlg : public CDialog {
public:
    CInsertTemplateDlg(CDravikDoc& doc, DocumentPrompts& prompts, QWidget* parent = nullptr);
    CString m_strPath;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void onTemplateSelected();
    void onFormSelected();

    CDravikDoc& m_doc;
    DocumentPrompts& m_prompts;
    FormList m_forms;
    CPreviewButton* m_pPreview = nullptr;  // owned by the dialog's window while it runs
};

// Lists the templates of the Template folder into the list box with that id.
void FillTemplateList(CDialog& dialog, int listId);
// False for a name that is empty or would leave the Template folder.
bool IsUsableTemplateName(const CString& name);
