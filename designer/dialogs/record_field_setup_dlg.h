// CRecordFieldSetupDlg: binds the fields of a data file to variables for a filtered record
// count: which fields are key fields and which variable each must equal.
#pragma once

#include "designer/project/data_objects.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

#include <array>

class CFormWorkingCopy;
class QScrollBar;

inline constexpr int IDC_RF_CAPTION = 1028;
inline constexpr int IDC_RF_WORKING_FOR = 1239;
inline constexpr int IDC_RF_FILE = 1029;
inline constexpr int IDC_RF_FIELD_COUNT = 1031;
inline constexpr int IDC_RF_FIELD_ALIGN = 1240;
inline constexpr int IDC_RF_WRITE_MODE = 1246;
inline constexpr int IDC_RF_ROW_LABEL = 3001;     // + row 0 to 4
inline constexpr int IDC_RF_ROW_KEY = 1305;       // + row
inline constexpr int IDC_RF_ROW_TITLE = 1098;     // + row
inline constexpr int IDC_RF_ROW_VARIABLE = 1241;  // + row
inline constexpr int IDC_RF_SCROLL = 1054;

inline constexpr int kBindingRows = 5;

class CRecordFieldSetupDlg : public CDialog {
public:
    CRecordFieldSetupDlg(const CDataFile& dataFile, CFormAction action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // The edited copy; the caller takes it over its own action on IDOK.
    CFormAction action;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void showRows();
    void OnScroll(int position);
    void OnRowKey(int row);
    void OnRowVariable(int row);
    int fieldCount() const;

    const CDataFile* dataFile;
    CFormWorkingCopy* working;
    int firstRow = 0;
    CString m_strCaption;
    CString m_strWorkingFor;
    CString m_strFile;
    CString m_strFieldCount;
    CString m_strFieldAlign;
    CString m_strWriteMode;
    std::array<int, kBindingRows> m_anRowKey{};
    QScrollBar* m_pScrollBar = nullptr;  // owned by the dialog's window
};
