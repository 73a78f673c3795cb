// The Convert Data dialog: the table list over the working convert tables.
#include "designer/dialogs/convert_data_dlg.h"

#include "designer/dialogs/convert_table_dlg.h"
#include "designer/dialogs/form_working_copy.h"

namespace {

constexpr DialogControl kConvertDataControls[] = {
    {IDC_CONVERT_DATA, ControlKind::CheckBox, 10, 10, 80, 10, "Convert Data"},
    {IDC_STATIC, ControlKind::Static, 10, 30, 26, 8, "Table:"},
    {IDC_CONVERT_TABLE, ControlKind::ComboBox, 40, 28, 100, 80},
    {IDC_CONVERT_TABLES_EDIT, ControlKind::PushButton, 146, 27, 24, 14, "..."},
    {IDOK, ControlKind::DefPushButton, 34, 54, 50, 14, "OK"},
    {IDCANCEL, ControlKind::PushButton, 94, 54, 50, 14, "Cancel"},
};
constexpr DialogTemplate kConvertDataTemplate{204, "Convert Data", 180, 76, kConvertDataControls};

}  // namespace

CConvertDataDlg::CConvertDataDlg(const CFormAction& action, CFormWorkingCopy& working, QWidget* parent)
    : CDialog(kConvertDataTemplate, parent), convertOn(action.m_bConvert ? 1 : 0), tableId(action.m_nConvertTable),
      working(&working)
{
    OnNotify(IDC_CONVERT_TABLE, Notify::SelChange, [this] { OnTable(); });
    OnClicked(IDC_CONVERT_DATA, [this] { OnConvert(); });
    OnClicked(IDC_CONVERT_TABLES_EDIT, [this] { OnEditTables(); });
}

BOOL CConvertDataDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    fillTables();
    OnConvert();
    return TRUE;
}

void CConvertDataDlg::DoDataExchange(CDataExchange& dx) { DDX_Check(dx, IDC_CONVERT_DATA, convertOn); }

void CConvertDataDlg::fillTables()
{
    CDlgItem list = GetDlgItem(IDC_CONVERT_TABLE);
    list.ResetContent();
    int selection = -1;
    for (const CConvertTable& table : working->ConvertTables()) {
        if (!table.m_bUsed) continue;
        const int item = list.AddString(table.m_strName);
        if (tableId != 0 && table.m_nId == tableId && selection < 0) selection = item;
    }
    list.SetCurSel(selection);
}

// Item k is the k-th table in use: a project whose tables were not written back by the
// Convert Table dialog may have unused slots before used ones.
void CConvertDataDlg::OnTable()
{
    int item = GetDlgItem(IDC_CONVERT_TABLE).GetCurSel();
    tableId = 0;
    for (const CConvertTable& table : working->ConvertTables()) {
        if (!table.m_bUsed || item < 0) continue;
        if (item-- == 0) tableId = table.m_nId;
    }
}

void CConvertDataDlg::OnConvert()
{
    UpdateData(true);
    GetDlgItem(IDC_CONVERT_TABLE).EnableWindow(convertOn != 0);
    GetDlgItem(IDC_CONVERT_TABLES_EDIT).EnableWindow(convertOn != 0);
}

// Table changes stay in the Form Setup dialog's working tables whatever this dialog returns.
void CConvertDataDlg::OnEditTables()
{
    CConvertTableDlg(*working).DoModal();
    fillTables();
    OnTable();
}
