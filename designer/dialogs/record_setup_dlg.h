// CRecordSetupDlg: binds each field of a Record action's data file to a variable, and in an
// Overwrite file marks the key fields that choose the record overwritten.
#pragma once

#include "designer/project/data_objects.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

#include <array>

class CFormWorkingCopy;
class QScrollBar;

inline constexpr int IDC_RS_CAPTION = 1028;
inline constexpr int IDC_RS_WORKING_FOR = 1239;
inline constexpr int IDC_RS_FILE = 1029;
inline constexpr int IDC_RS_WRITE_MODE = 1246;
inline constexpr int IDC_RS_FIELD_COUNT = 1031;
inline constexpr int IDC_RS_FIELD_ALIGN = 1240;
inline constexpr int IDC_RS_ROW_LABEL = 3001;     // + row 0 to 4
inline constexpr int IDC_RS_ROW_KEY = 1305;       // + row
inline constexpr int IDC_RS_ROW_TITLE = 1098;     // + row
inline constexpr int IDC_RS_ROW_VARIABLE = 1241;  // + row
inline constexpr int IDC_RS_SCROLL = 1054;

// Dialog 207 "Record Setup".
class CRecordSetupDlg : public CDialog {
public:
    CRecordSetupDlg(const CDataFile& dataFile, CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // The variable of each field; the caller takes them into the action on IDOK (OK has
    // written the key flags already).
    std::array<DWORD, kActionFields> fieldVariables;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void showRows();
    void OnScroll(int position);
    void OnRowKey(int row);
    void OnRowVariable(int row);
    int fieldCount() const;
    bool overwrite() const { return dataFile->m_nRecordFormat == 1; }

    const CDataFile* dataFile;
    CFormAction* action;
    CFormWorkingCopy* working;
    int firstRow = 0;
    std::array<BOOL, kActionFields> keyFlags;
    QScrollBar* scrollBar = nullptr;  // owned by the dialog's window
};
