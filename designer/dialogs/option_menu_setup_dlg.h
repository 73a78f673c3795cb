// COptionMenuSetupDlg: the editor of an Option Menu form: up to ten options picked by key
// ("With Keypad") or by matching input ("With Data"), their texts typed or taken from a
// reference data file, the variable the choice is saved in, the targets and the password,
// with a preview of the terminal screen. OK writes the form and the project's variables.
#pragma once

#include "designer/dialogs/option_menu_rules.h"
#include "designer/dialogs/password_block.h"
#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <array>
#include <memory>
#include <vector>

class CScreenPreview;
class QScrollBar;

inline constexpr int IDC_OPT_HEAD = 1040;  // repeats the caption above the preview
inline constexpr int IDC_OPT_CAPTION = 1041;
inline constexpr int IDC_OPT_TITLE = 1042;
inline constexpr int IDC_OPT_FORMAT = 1043;
inline constexpr int IDC_OPT_VARIABLE = 1044;
inline constexpr int IDC_OPT_VARIABLE_EDIT = 1045;
inline constexpr int IDC_OPT_SELECTION = 1046;
inline constexpr int IDC_OPT_INPUT_TYPE = 1047;
inline constexpr int IDC_OPT_TEXT_SOURCE = 1048;
inline constexpr int IDC_OPT_COUNT_LABEL = 1049;
inline constexpr int IDC_OPT_COUNT = 1050;
inline constexpr int IDC_OPT_DATA_FILE = 1051;
inline constexpr int IDC_OPT_REFER = 1052;
inline constexpr int IDC_OPT_FIELD = 1053;  // + 0 input data, 1 prompt, 2 reference value
inline constexpr int IDC_OPT_KEY_HEAD = 1056;
inline constexpr int IDC_OPT_ROW_LABEL = 1060;  // + row 0 to 4
inline constexpr int IDC_OPT_KEY = 1065;        // + row
inline constexpr int IDC_OPT_INPUT = 1070;      // + row
inline constexpr int IDC_OPT_PROMPT = 1075;     // + row
inline constexpr int IDC_OPT_REFER_TEXT = 1080; // + row
inline constexpr int IDC_OPT_SCROLL = 1085;
inline constexpr int IDC_OPT_NEXT = 1086;
inline constexpr int IDC_OPT_ESC = 1087;
inline constexpr int IDC_OPT_PASSWORD = 1088;
inline constexpr int IDC_OPT_PASSWORD_SETUP = 1089;

inline constexpr int kOptionMenuSetupDialogId = 268;
inline constexpr int kOptionRows = 5;

class COptionMenuSetupDlg : public CDialog {
public:
    COptionMenuSetupDlg(CForm& form, CDravikDoc& document, QWidget* parent = nullptr);

    int DoModal() override;
    CScreenPreview* Preview() const { return preview; }
    QScrollBar* RowScrollBar() const { return scrollBar; }
    int FirstRow() const { return firstRow; }
    size_t RecordCount() const { return recordCount; }
    const std::vector<CString>& OptionPrompts() const { return promptList; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnCaptionChange();
    void OnTitleChange();
    void OnFormatChange();
    void OnSelectionChange();
    void OnInputTypeChange();
    void OnTextSourceChange();
    void OnCountChange();
    void OnReferCheck();
    void OnDataFileChange();
    void OnFieldChange(int which);
    void OnKeyChange(int row);
    void OnRowTextChange(int row, int idBase, std::vector<CString>& list, bool redraw);
    void OnScroll(int position);
    void OnVariableChange();
    void OnVariableEdit();
    void OnPasswordCheck();
    void OnPasswordSetup();

    void DrawPreview();
    void UpdateControls();
    void applyTextSourceRule();
    void loadReferenceFile();
    void applyFieldRule(int which, bool redraw);
    void resizeOptionLists(size_t count);
    bool optionAvailable(int option) const;
    size_t dataOptionCount() const;
    int scrollLimit() const;
    std::vector<CString>& fieldList(int which);
    DWORD& fieldNumber(int which);

    CForm* form;
    CDravikDoc* document;
    CString caption;
    CString title;
    int menuFormat;
    int optionSelection;
    int optionInputType;
    int optionTextSource;
    int optionCount;
    DWORD optionDataFileId;
    DWORD optionInputField;
    DWORD optionPromptField;
    DWORD optionReferField;
    std::array<int, kOptionSlots> optionKeys{};
    std::vector<CString> inputList;
    std::vector<CString> promptList;
    std::vector<CString> referList;
    int optionReferOn;
    DWORD optionVariableId;
    int passwordOn;
    PasswordBlock password;
    std::vector<std::unique_ptr<CVariableItem>> variables;

    int firstRow = 0;
    const CDataFile* dataFile = nullptr;
    std::vector<char> fileBuffer;
    size_t recordLength = 0;
    size_t recordCount = 0;

    CScreenPreview* preview = nullptr;  // owned by the dialog's window
    QScrollBar* scrollBar = nullptr;    // owned by the dialog's window
    bool ready = false;    // OnInitDialog has filled every control
    bool filling = false;  // the dialog itself is writing into the row boxes
};
