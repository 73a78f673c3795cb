// CDataManagerDlg: the editor of a Data Manager form: caption, title, its working data
// files (at most five, in ascending id order), the Browse, Edit and Delete functions with
// their options and prompts, and the ESC target. Writes the form only on OK.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <array>
#include <vector>

inline constexpr int IDC_DMGR_CAPTION = 1040;
inline constexpr int IDC_DMGR_TITLE = 1041;
inline constexpr int IDC_DMGR_DATA_FILES = 1042;
inline constexpr int IDC_DMGR_ADD = 1043;
inline constexpr int IDC_DMGR_REMOVE = 1044;
inline constexpr int IDC_DMGR_WORKING_FILES = 1045;
inline constexpr int IDC_DMGR_ESC = 1046;
inline constexpr int IDC_DMGR_FUNCTION = 1050;  // + 0 Data Browser, 1 Data Edit, 2 Data Delete
inline constexpr int IDC_DMGR_OPTION = 1060;    // + option: 0-2 browse, 3-4 edit, 5-7 delete
inline constexpr int IDC_DMGR_PROMPT = 1070;    // + option, as above

inline constexpr int kDataManagerDialogId = 141;
inline constexpr int kDataManagerOptions = 8;

class CDataManagerDlg : public CDialog {
public:
    CDataManagerDlg(CForm& form, CDravikDoc& document, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnFunctionCheck();
    void OnAddFile();
    void OnRemoveFile();
    void applyFunctionRule();
    void applyWorkingFileLimit();

    CForm* form;
    CDravikDoc* document;
    CString caption;
    CString title;
    std::array<int, 3> functionOn{};  // Browse, Edit, Delete
    std::array<int, kDataManagerOptions> optionOn{};
    std::array<CString, kDataManagerOptions> prompts;
    std::vector<DWORD> workingFileIds;
};
