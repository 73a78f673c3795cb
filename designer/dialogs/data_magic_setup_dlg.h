// CDataMagicSetupDlg: edits one Rodu Duvor object of the project, its caption and the path
// of its rule file, and shows that file's profiles, rules and actions read-only.
#pragma once

#include "designer/project/data_magic_file.h"
#include "designer/project/document.h"
#include "platform/ui/dialog.h"

// Gives the dialog its control ids and declares a class that holds the edited object and the
// document by raw pointer, the rule file's reader by value and the shown texts as strings. The
// reader and the texts therefore live and die with the dialog, while the object and the document
// must outlive it.
inline constexpr int IDC_DM_CAPTION = 1028;
inline constexpr int IDC_DM_FILE = 1029;
inline constexpr int IDC_DM_BROWSE = 1030;
inline constexpr int IDC_DM_ACTION_SUMMARY = 1314;
inline constexpr int IDC_DM_PROFILE_NAME = 1413;
inline constexpr int IDC_DM_RULES = 1414;
inline constexpr int IDC_DM_PREVIOUS = 1415;
inline constexpr int IDC_DM_NEXT = 1416;
inline constexpr int IDC_DM_ACTIONS = 1418;
inline constexpr int IDC_DM_CODE_TYPE = 1419;
inline constexpr int IDC_DM_LENGTH = 1420;
inline constexpr int IDC_DM_CHECK = 1421;
inline constexpr int IDC_DM_POSITION = 1422;
inline constexpr int IDC_DM_DEVICE = 1430;

// Dialog 271 "Setup".
class CDataMagicSetupDlg : public CDialog {
public:
    CDataMagicSetupDlg(CDataMagic& dataMagic, CDravikDoc& document, QWidget* parent = nullptr);

    void ShowProfile();
    void ShowRule();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnBrowse();
    void stepProfile(int step);
    void loadFile();

    CString m_strPath;
    CDataMagic* m_pDataMagic;
    CDataMagicFile m_Reader;
    int m_nProfile = 1;
    CDravikDoc* m_pDocument;
    CString m_strCaption;
    CString m_strProfileName;
    CString m_strCodeType;
    CString m_strLength;
    CString m_strCheck;
    CString m_strPosition;
    // Starts with the text ActionCountText gives for a count of 0, so the summary already reads
    // like that of an empty rule before a count is put in it.
    CString m_strActionSummary = "No Action";
    CString m_strDevice;
};
