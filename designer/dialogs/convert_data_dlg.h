// CConvertDataDlg: whether an Output action that sends a file converts it through one of the
// Form Setup dialog's working convert tables, and which; "..." edits the tables.
#pragma once

#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;

inline constexpr int IDC_CONVERT_DATA = 1229;
inline constexpr int IDC_CONVERT_TABLE = 1230;
inline constexpr int IDC_CONVERT_TABLES_EDIT = 1148;

// Dialog 204 "Convert Data".
class CConvertDataDlg : public CDialog {
public:
    CConvertDataDlg(const CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // What the caller takes into the action on IDOK.
    int convertOn;
    DWORD tableId;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void fillTables();
    void OnTable();
    void OnConvert();
    void OnEditTables();

    CFormWorkingCopy* working;
};
