// CDataFileSetupDlg: edits one data file of the project: caption, use, PC file, terminal
// drive, record format and up to 20 fields with their lengths and titles, five rows at a
// time. It works on copies and writes them back only when OK passes its checks.
#pragma once

#include "designer/project/document.h"
#include "platform/ui/dialog.h"

#include <array>

class QScrollBar;

inline constexpr int IDC_DF_WORKING_FOR = 1027;
inline constexpr int IDC_DF_CAPTION = 1028;
inline constexpr int IDC_DF_FILE = 1029;
inline constexpr int IDC_DF_BROWSE = 1030;
inline constexpr int IDC_DF_FIELD_COUNT = 1031;
inline constexpr int IDC_DF_APPEND = 1037;
inline constexpr int IDC_DF_OVERWRITE = 1038;
inline constexpr int IDC_DF_LOCATION = 1039;
inline constexpr int IDC_DF_SCROLL = 1054;
inline constexpr int IDC_DF_ROW_LENGTH = 1089;  // + row 0 to 4
inline constexpr int IDC_DF_ROW_TITLE = 1098;   // + row
inline constexpr int IDC_DF_ROW_KEY = 1133;     // + row
inline constexpr int IDC_DF_FIELD_ALIGN = 1190;
inline constexpr int IDC_DF_LOCATION_TEXT = 1249;
inline constexpr int IDC_DF_ROW_LABEL = 3001;   // + row

inline constexpr int kFieldRows = 5;

// Dialog 134 "Data File Setup".
class CDataFileSetupDlg : public CDialog {
public:
    CDataFileSetupDlg(CDataFile& dataFile, CDravikDoc& document, QWidget* parent = nullptr);

    int DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnSelChangeWorkingFor();
    void OnChangeFieldCount();
    void OnScroll(int position);
    void OnKeyRadio(int row);
    void OnChangeLength(int row);
    void OnChangeTitle(int row);
    void OnBrowse();
    void OnSelChangeLocation();
    // Record format with the use, the scroll bar and the rows with the field count.
    void applyRowRule();
    // Each row's length and title from its field; withLabels also numbers the rows.
    void fillRows(bool withLabels);
    void showKeyRow();
    int shownFields() const;

    CDataFile* m_pDataFile;
    int m_nFirstRow = 0;
    int m_nKeyField;
    std::array<DWORD, kMaxFields> m_anFieldLength;
    std::array<CString, kMaxFields> m_astrFieldTitle;
    CString m_strPath;
    CDravikDoc* m_pDocument;
    QScrollBar* m_pScrollBar = nullptr;  // owned by the dialog's window while it runs
    CString m_strCaption;
    int m_nWorkingFor;
    DWORD m_nFieldCount;
    int m_nRecordFormat;
    int m_nKeyRow = -1;
    int m_nFieldAlign;
    int m_nLocation;
    bool m_bSettingControls = false;
};
