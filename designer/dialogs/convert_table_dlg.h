// CConvertTableDlg: the project's convert tables (at most five) with their entries, edited
// on copies and written back into the five slots on OK, used tables first.
#pragma once

#include "designer/dialogs/convert_entry_dlg.h"
#include "designer/project/document.h"

#include <array>
#include <memory>
#include <vector>

class CFormWorkingCopy;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr int IDC_TABLE_CAPTION = 1028;
inline constexpr int IDC_TABLE_ENTRIES = 1106;
inline constexpr int IDC_TABLE_TREE = 1150;
inline constexpr int IDC_ENTRY_NEW = 1152;
inline constexpr int IDC_ENTRY_DELETE = 1153;
inline constexpr int IDC_TABLE_ADD = 1312;
inline constexpr int IDC_TABLE_REMOVE = 1313;

using ConvertTableSlots = std::array<CConvertTable, kConvertTableSlots>;

// Dialog 150 "Convert Table".
class CConvertTableDlg : public CDialog {
public:
    // Over the project's tables and variables (Tools > Convert Table).
    explicit CConvertTableDlg(CDravikDoc& document, QWidget* parent = nullptr);
    // Over the Form Setup dialog's working copy of the tables and variables.
    explicit CConvertTableDlg(CFormWorkingCopy& working, QWidget* parent = nullptr);

    int DoModal() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CConvertTableDlg(ConvertTableSlots& source, const VariableList& variables, QWidget* parent);
    void OnSelChangedTree();
    void OnChangeCaption();
    void OnAddTable();
    void OnRemoveTable();
    void OnNewEntry();
    void OnEditEntry();
    void OnDeleteEntry();
    void addEntryRow(const CConvertEntry& entry);
    DWORD freeTableNumber() const;
    CString variableName(DWORD id) const;
    void setCaptionText(const CString& text);
    void enableTableButtons();

    QTreeWidgetItem* m_hRoot = nullptr;
    QTreeWidgetItem* m_hCurrent = nullptr;
    CConvertTable* m_pCurrent = nullptr;
    ConvertTableSlots* m_pSlots;
    std::vector<std::unique_ptr<CConvertTable>> m_Tables;
    const VariableList* m_pVariables;
    QTreeWidget* m_pTree = nullptr;  // owned by the dialog's window while it runs
    bool m_bSettingCaption = false;
};
