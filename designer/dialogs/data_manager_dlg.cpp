// The Data Manager dialog: working data files, the three functions with their options and
// prompts, and ESC.
#include "designer/dialogs/data_manager_dlg.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/dialogs/form_setup_text.h"
#include "designer/dialogs/form_target_list.h"
#include "designer/project/screen_cells.h"

#include <algorithm>

namespace {

// Option rows: their function and label; the prompt boxes sit beside them.
struct OptionRow {
    // Index into functionOn: the function whose tick enables this row's option and prompt.
    int function;
    const char* label;
    // Top of the check box in dialog units; the prompt box beside it sits one unit higher.
    int y;
};
// A row's index is its option number. The control ids, optionOn, prompts, the constructor's lists
// and the two pointer lists in OnOK all follow this order, so a row can be moved only together
// with all of them.
constexpr OptionRow kOptionRows[kDataManagerOptions] = {
    {0, "From Head", 30}, {0, "Assigned", 44}, {0, "Search", 58},
    {1, "Assigned", 88},  {1, "Search", 102},
    {2, "Assigned", 132}, {2, "Search", 146},  {2, "Delete All", 160},
};

// Each QV_DM_OPTION(n) adds two controls, the option's check box and its prompt box, both placed
// from kOptionRows[n], so a row's label, height and ids stay in step.
constexpr DialogControl kDataManagerControls[] = {
    {IDC_STATIC, ControlKind::Static, 7, 9, 36, 8, "Caption:"},
    {IDC_DMGR_CAPTION, ControlKind::Edit, 46, 7, 152, 12},
    {IDC_STATIC, ControlKind::Static, 7, 25, 36, 8, "Title:"},
    {IDC_DMGR_TITLE, ControlKind::Edit, 46, 23, 152, 12},
    {IDC_STATIC, ControlKind::Static, 7, 42, 70, 8, "Data File:"},
    {IDC_DMGR_DATA_FILES, ControlKind::ListBox, 7, 52, 76, 96},
    {IDC_DMGR_ADD, ControlKind::PushButton, 88, 78, 22, 14, "-->"},
    {IDC_DMGR_REMOVE, ControlKind::PushButton, 88, 100, 22, 14, "<--"},
    {IDC_STATIC, ControlKind::Static, 115, 42, 70, 8, "Working File:"},
    {IDC_DMGR_WORKING_FILES, ControlKind::ListBox, 115, 52, 83, 96},
    {IDC_STATIC, ControlKind::Static, 7, 160, 36, 8, "ESC:"},
    {IDC_DMGR_ESC, ControlKind::ComboBox, 46, 158, 152, 100},

    {IDC_STATIC, ControlKind::Static, 344, 10, 60, 8, "Prompt:"},
    {IDC_STATIC, ControlKind::GroupBox, 208, 20, 214, 54},
    {IDC_DMGR_FUNCTION + 0, ControlKind::CheckBox, 214, 30, 66, 10, "Data Browser"},
    {IDC_STATIC, ControlKind::GroupBox, 208, 78, 214, 40},
    {IDC_DMGR_FUNCTION + 1, ControlKind::CheckBox, 214, 88, 66, 10, "Data Edit"},
    {IDC_STATIC, ControlKind::GroupBox, 208, 122, 214, 54},
    {IDC_DMGR_FUNCTION + 2, ControlKind::CheckBox, 214, 132, 66, 10, "Data Delete"},
#define QV_DM_OPTION(n)                                                                                      \
    {IDC_DMGR_OPTION + (n), ControlKind::CheckBox, 284, kOptionRows[n].y, 56, 10, kOptionRows[n].label},      \
    {IDC_DMGR_PROMPT + (n), ControlKind::Edit, 344, kOptionRows[n].y - 1, 72, 12}
    QV_DM_OPTION(0), QV_DM_OPTION(1), QV_DM_OPTION(2), QV_DM_OPTION(3),
    QV_DM_OPTION(4), QV_DM_OPTION(5), QV_DM_OPTION(6), QV_DM_OPTION(7),
#undef QV_DM_OPTION

    {IDOK, ControlKind::DefPushButton, 158, 184, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 222, 184, 50, 14, "Cancel"},
};
constexpr DialogTemplate kDataManagerTemplate{kDataManagerDialogId, dlg_msg::kDataManagerCaption, 430, 206,
                                              kDataManagerControls};

}  // namespace

// Copies the form's values into members, so edits stay in the dialog until OnOK. The function bits
// are split into three flags: a stored 5 ticks Browse (1) and Delete (4) and leaves Edit (2)
// clear. The form and the document are kept by pointer and must outlive the dialog.
CDataManagerDlg::CDataManagerDlg(CForm& form, CDravikDoc& document, QWidget* parent)
    : CDialog(kDataManagerTemplate, parent), form(&form), document(&document), caption(form.m_strName),
      title(form.m_strTitle),
      functionOn{(form.m_nDMFunctions & 1) != 0, (form.m_nDMFunctions & 2) != 0, (form.m_nDMFunctions & 4) != 0},
      optionOn{form.m_bBrowseFromHead, form.m_bBrowseAssigned, form.m_bBrowseSearch, form.m_bEditAssigned,
               form.m_bEditSearch, form.m_bDeleteAssigned, form.m_bDeleteSearch, form.m_bDeleteAll},
      prompts{form.m_strBrowseFromHeadPrompt, form.m_strBrowseAssignedPrompt, form.m_strBrowseSearchPrompt,
              form.m_strEditAssignedPrompt, form.m_strEditSearchPrompt, form.m_strDeleteAssignedPrompt,
              form.m_strDeleteSearchPrompt, form.m_strDeleteAllPrompt},
      workingFileIds(form.m_DMFileList)
{
    // One handler serves all three boxes, because it reads every box again and need not know which
    // was clicked.
    for (int function = 0; function < 3; ++function) OnClicked(IDC_DMGR_FUNCTION + function, [this] { OnFunctionCheck(); });
    OnClicked(IDC_DMGR_ADD, [this] { OnAddFile(); });
    OnClicked(IDC_DMGR_REMOVE, [this] { OnRemoveFile(); });
}

BOOL CDataManagerDlg::OnInitDialog()
{
    // The title is the menus' first row; an option's prompt follows its number and full stop.
    const int columns = ProjectScreenColumns(*document);
    GetDlgItem(IDC_DMGR_TITLE).LimitText(columns);
    for (int option = 0; option < kDataManagerOptions; ++option)
        GetDlgItem(IDC_DMGR_PROMPT + option).LimitText(columns - kRowMarkCells);
    CDialog::OnInitDialog();
    CDlgItem dataFiles = GetDlgItem(IDC_DMGR_DATA_FILES);
    CDlgItem working = GetDlgItem(IDC_DMGR_WORKING_FILES);
    // The ids are kept in the order of the list, so that a row always stands for its id; an
    // id that names no data file of the project is dropped with its missing row.
    std::vector<DWORD> listed;
    for (const auto& file : document->m_DataFileList) {
        dataFiles.AddString(file->m_strCaption);
        // The project's list, not the stored one, sets the order of the rows. With data files 1, 2
        // and 3 and stored ids 3, 9 and 1, the box shows files 1 and 3, and 9 is dropped; an id
        // stored twice also gives one row. OnAddFile needs ascending ids, which this yields as
        // long as the project's list ascends.
        if (std::find(workingFileIds.begin(), workingFileIds.end(), file->m_nId) != workingFileIds.end()) {
            working.AddString(file->m_strCaption);
            listed.push_back(file->m_nId);
        }
    }
    // Replaced only after the loop, which still searches the old ids for each file.
    workingFileIds = std::move(listed);
    FillFormTargetList(GetDlgItem(IDC_DMGR_ESC), *document, form->m_nEscForm);
    applyFunctionRule();
    applyWorkingFileLimit();
    return TRUE;
}

// Covers the texts and check boxes only. The working ids are changed at once by OnAddFile and
// OnRemoveFile, and the ESC choice is read in OnOK.
void CDataManagerDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, IDC_DMGR_CAPTION, caption);
    DDX_Text(dx, IDC_DMGR_TITLE, title);
    for (int function = 0; function < 3; ++function)
        DDX_Check(dx, IDC_DMGR_FUNCTION + function, functionOn[static_cast<size_t>(function)]);
    for (int option = 0; option < kDataManagerOptions; ++option) {
        DDX_Check(dx, IDC_DMGR_OPTION + option, optionOn[static_cast<size_t>(option)]);
        DDX_Text(dx, IDC_DMGR_PROMPT + option, prompts[static_cast<size_t>(option)]);
    }
}

void CDataManagerDlg::OnFunctionCheck()
{
    // Must come first: applyFunctionRule looks at functionOn, not at the boxes, and would
    // otherwise apply the state from before the click.
    UpdateData(true);
    applyFunctionRule();
}

// A function's options and prompts can be set only while the function is ticked; they keep
// their values while it is not.
void CDataManagerDlg::applyFunctionRule()
{
    for (int option = 0; option < kDataManagerOptions; ++option) {
        // Rows 5 to 7 belong to function 2, for example, so ticking Data Delete enables those
        // three and leaves the others as their own functions say.
        const bool on = functionOn[static_cast<size_t>(kOptionRows[option].function)] != 0;
        GetDlgItem(IDC_DMGR_OPTION + option).EnableWindow(on);
        GetDlgItem(IDC_DMGR_PROMPT + option).EnableWindow(on);
    }
}

// Has to run after each change to the working list, so that Add is disabled when the list is full
// and comes back when a row is removed. It only switches the button: rows already loaded from the
// form are not cut.
void CDataManagerDlg::applyWorkingFileLimit()
{
    GetDlgItem(IDC_DMGR_ADD).EnableWindow(GetDlgItem(IDC_DMGR_WORKING_FILES).GetCount() < kMaxDMFiles);
}

void CDataManagerDlg::OnAddFile()
{
    const int selection = GetDlgItem(IDC_DMGR_DATA_FILES).GetCurSel();
    // The left box is filled in the order of m_DataFileList, so a row number is also an index into
    // it. With no row selected the number is negative and nothing happens.
    if (selection < 0 || static_cast<size_t>(selection) >= document->m_DataFileList.size()) return;
    const CDataFile& file = *document->m_DataFileList[static_cast<size_t>(selection)];
    CDlgItem working = GetDlgItem(IDC_DMGR_WORKING_FILES);
    size_t position = 0;
    // One pass finds both a duplicate and the place to insert, which works because the ids ascend.
    // With 2, 5 and 9 listed, 7 stops at position 2 and gives 2, 5, 7, 9; 5 brings the message; 12
    // runs to the end and is appended.
    for (; position < workingFileIds.size(); ++position) {
        if (workingFileIds[position] == file.m_nId) {
            AfxMessageBox(dlg_msg::kDataFileAlreadyAdded);
            return;
        }
        if (workingFileIds[position] > file.m_nId) break;
    }
    // The id and its caption go in at the same position, since OnRemoveFile uses a row number as
    // an index into the ids.
    workingFileIds.insert(workingFileIds.begin() + static_cast<std::ptrdiff_t>(position), file.m_nId);
    working.InsertString(static_cast<int>(position), file.m_strCaption);
    applyWorkingFileLimit();
}

void CDataManagerDlg::OnRemoveFile()
{
    CDlgItem working = GetDlgItem(IDC_DMGR_WORKING_FILES);
    const int selection = working.GetCurSel();
    // Checked before anything is removed, so the box and the ids lose the same entry or none.
    if (selection < 0 || static_cast<size_t>(selection) >= workingFileIds.size()) return;
    working.DeleteString(selection);
    workingFileIds.erase(workingFileIds.begin() + selection);
    applyWorkingFileLimit();
}

void CDataManagerDlg::OnOK()
{
    // Both checks come before the first write, so a refused value leaves the dialog open and the
    // form unchanged.
    if (!UpdateData(true)) return;
    if (!IsValidCaption(caption)) {
        AfxMessageBox(dlg_msg::kCaptionInvalid);
        return;
    }
    form->m_strName = caption;
    form->m_strTitle = title;
    // Packs the flags the way the constructor unpacks them: Browse and Delete give 1 + 0 + 4 = 5.
    form->m_nDMFunctions = static_cast<DWORD>((functionOn[0] ? 1 : 0) + (functionOn[1] ? 2 : 0) + (functionOn[2] ? 4 : 0));
    BOOL* const flags[] = {&form->m_bBrowseFromHead, &form->m_bBrowseAssigned, &form->m_bBrowseSearch,
                           &form->m_bEditAssigned,   &form->m_bEditSearch,     &form->m_bDeleteAssigned,
                           &form->m_bDeleteSearch,   &form->m_bDeleteAll};
    CString* const texts[] = {&form->m_strBrowseFromHeadPrompt, &form->m_strBrowseAssignedPrompt,
                              &form->m_strBrowseSearchPrompt,   &form->m_strEditAssignedPrompt,
                              &form->m_strEditSearchPrompt,     &form->m_strDeleteAssignedPrompt,
                              &form->m_strDeleteSearchPrompt,   &form->m_strDeleteAllPrompt};
    // Writes all eight options, including those of a function that is off, so their settings are
    // there again when it is ticked later.
    for (size_t option = 0; option < kDataManagerOptions; ++option) {
        *flags[option] = optionOn[option] ? TRUE : FALSE;
        *texts[option] = prompts[option];
    }
    form->m_DMFileList = workingFileIds;
    // The ESC choice has no member of its own, so it is taken from the box while the dialog is
    // still open.
    form->m_nEscForm = ChosenFormTarget(GetDlgItem(IDC_DMGR_ESC), *document);
    EndDialog(IDOK);
}
