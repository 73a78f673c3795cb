// CInitialSettingDlg: where an Input action's initial value comes from (a constant, a data
// file's record count, a looked-up field or a given field of a given record, a variable's
// value or length) and whether the user may still change it. Edits its own copy.
#pragma once

#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

#include <vector>

class CFormWorkingCopy;

inline constexpr int IDC_INITIAL_TYPE = 1297;
inline constexpr int IDC_INITIAL_DETAIL = 1294;
inline constexpr int IDC_DETAIL_LABEL1 = 3001;
inline constexpr int IDC_DETAIL_LABEL2 = 3002;
inline constexpr int IDC_DETAIL_LABEL3 = 3004;
inline constexpr int IDC_DETAIL_LIST1 = 3301;    // data file or variable
inline constexpr int IDC_DETAIL_LIST2 = 3302;    // field, or fixed/variable record
inline constexpr int IDC_RECORD_VARIABLE = 3303;
inline constexpr int IDC_DETAIL_LIST3 = 3304;    // fixed/variable field
inline constexpr int IDC_FIELD_VARIABLE = 3305;
inline constexpr int IDC_CONSTANT_EDIT = 3201;
inline constexpr int IDC_RECORD_NUMBER = 3202;
inline constexpr int IDC_FIELD_NUMBER = 3203;
inline constexpr int IDC_RECORD_SETUP = 1303;
inline constexpr int IDC_EXTRACT_CHECK = 1298;   // "Extract Data" or "Filter Data"
inline constexpr int IDC_EXTRACT_LABEL = 1302;
inline constexpr int IDC_EXTRACT_FROM = 1299;
inline constexpr int IDC_EXTRACT_TILDE = 1301;
inline constexpr int IDC_EXTRACT_TO = 1300;
inline constexpr int IDC_NO_MORE_MODIFY = 1248;

class CInitialSettingDlg : public CDialog {
public:
    CInitialSettingDlg(CFormAction action, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // The edited copy; the caller takes it over its own action on IDOK.
    CFormAction action;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnTypeChange();
    void OnDetailChange();
    void OnDataSourceChange();
    void OnRecordChoice();
    void OnFieldChoice();
    void OnRecordVariable();
    void OnFieldVariable();
    void OnExtract();
    void OnChangeConstant();
    void OnChangeNumber(int id, DWORD& number);
    void OnChangeExtractNumber();
    void OnNoMoreModify();
    void OnSetup();

    void hideDetailControls();
    void showExtractControls(int line);
    void fillDataFiles(bool lookupOnly);
    void fillVariables(int id, DWORD selectedId);
    DWORD chosenVariable(int id) const;
    void setText(int id, const CString& text);

    CFormWorkingCopy* working;
    int typeIndex;
    int detailItem = 0;
    int extractCheck = 0;  // starts unticked: the detail display sets it
    DWORD extractFrom;
    DWORD extractTo;
    int noMoreModify;
    std::vector<DWORD> listedFileIds;  // the data files of list 3301, in its order
    bool filling = false;              // texts set by the dialog itself are no user edits
};
