// CFormSetupDlg: the editor of an Action form. It edits working copies of the form's
// settings and, in a CFormWorkingCopy, its 20 actions and the project's variables and convert
// tables, and writes them back only when confirmed. It opens the action setup dialogs and hands
// each the working copy.
#pragma once

#include "designer/dialogs/form_working_copy.h"
#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <array>
#include <memory>
#include <vector>

class CScreenPreview;
class QTreeWidget;
class QTreeWidgetItem;

// Controls of dialog 142. Rows are numbered 1 to 8 from the top.
inline constexpr int IDC_FORM_CAPTION_TEXT = 1010;   // the caption above the preview
inline constexpr int IDC_ACTION_TREE = 1011;
inline constexpr int IDC_ACTION_UP = 1012;
inline constexpr int IDC_ACTION_DOWN = 1013;
inline constexpr int IDC_ACTION_NAME = 1014;         // the selected action's name, row 1
inline constexpr int IDC_ROW_LABEL = 1100;           // + row: labels of rows 1 to 8
inline constexpr int IDC_CAPTION_EDIT = 1111;        // row 1
inline constexpr int IDC_PROMPT_EDIT = 1114;         // row 4
inline constexpr int IDC_PATH_EDIT = 1115;           // row 5: output path or verify constant
inline constexpr int IDC_ROW7_EDIT = 1117;           // row 7: never shown
inline constexpr int IDC_ROW_LIST = 1120;            // + row: lists of rows 2 to 8
inline constexpr int IDC_ADVANCE = 1130;
inline constexpr int IDC_BROWSE_OUTPUT = 1131;
inline constexpr int IDC_ENTER_CONFIRM = 1132;
inline constexpr int IDC_AUTO_SCAN = 1133;
inline constexpr int IDC_DATA_MAGIC = 1134;
inline constexpr int IDC_DATA_MAGIC_SETUP = 1135;
inline constexpr int IDC_DISPLAY_LABEL = 1136;
inline constexpr int IDC_DISPLAY_TIME = 1137;

inline constexpr int kPanelRows = 8;

class CFormSetupDlg : public CDialog {
public:
    CFormSetupDlg(CForm& form, CDravikDoc& document, QWidget* parent = nullptr);
    ~CFormSetupDlg() override;

    int DoModal() override;

    // The working state the action setup dialogs are handed, and views of it for the tests.
    CFormWorkingCopy& WorkingCopy() { return working; }
    std::vector<std::unique_ptr<CVariableItem>>& Variables() { return working.Variables(); }
    std::array<CConvertTable, kConvertTableSlots>& ConvertTables() { return working.ConvertTables(); }
    void OnIndicationsReplaced() { working.OnIndicationsReplaced(); }
    DWORD SelectedAction() const { return working.SelectedAction(); }
    const CFormAction& WorkingAction(int number) const { return working.WorkingAction(number); }
    CScreenPreview* Preview() const { return preview; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // Form Setup frame: tree, Setting panel, moves, confirmation.
    void OnSelChangedTree();
    void OnUp();
    void OnDown();
    void OnChangeCaption();
    void moveSelectedAction(int step);
    void fillTree();
    void selectTreeItem(int actionNumber);
    void rebuildPanel();
    void hidePanelControls();
    void showSettingPanel();
    void fillFormList(int row, DWORD selectedId);
    void storeFormChoice(int row, DWORD& formId);
    void setPreviewLine(int actionNumber);

    // Action panels.
    CFormAction& action() { return working.CurrentAction(); }
    void OnSelChangeType();
    void OnSelChangeRow3();
    void OnSelChangeRow4();
    void OnSelChangeRow5();
    void OnSelChangeRow6();
    void OnSelChangeRow7();
    void OnChangePrompt();
    void OnKillFocusPrompt();
    void OnChangeConstant();
    void OnSetFocusPath();
    void OnKillFocusPath();
    void OnSelChangeDisplayTime();
    void OnAutoScan();
    void OnEnterToConfirm();
    void OnDataMagic();
    void OnBrowseOutputFile();
    void buildActionPanel();
    void showRow(int row, const char* label, bool list);
    void placeButton(int id, int row);
    void fillTextList(int row, std::span<const char* const> texts, DWORD selected);
    bool fillVariableList(int row, DWORD variableId, bool withNew = false);
    bool fillDataFileList(int row, DWORD fileId, bool forRecord);
    void fillFieldList(int row, const CDataFile* file, DWORD fieldNo, bool nameOnlyWhenSet);
    DWORD chosenVariableId(int row, bool withNew = false) const;
    DWORD chosenDataFileId(int row, bool forRecord) const;
    const CDataFile* findDataFile(DWORD id) const;
    CVariableItem* findVariable(DWORD id) const;
    void buildDisplaySource();
    void buildInputSource();
    void buildInputTarget();
    void buildVerifyWith();
    void buildOutputData();
    void showPathShort();
    void createVariableForInput();

    // Advance dispatch.
    void OnAdvance();
    void OnDataMagicSetup();
    int runInputSetup(CFormAction& edited, CVariableItem& variable);

    CString caption;
    DWORD pauseMode = 0;
    DWORD nextFormId = 0;
    DWORD escFormId = 0;
    CScreenPreview* preview = nullptr;  // owned by the dialog's window
    CForm* form;
    const CDataFile* currentDataFile = nullptr;
    CString* editedPath = nullptr;
    CDravikDoc* document;
    CFormWorkingCopy working;
    QTreeWidget* tree = nullptr;  // owned by the dialog's window
    int displayTimeIndex = -1;
    int autoScanCheck = 0;
    int enterConfirmCheck = 0;
    int dataMagicCheck = 0;
};
