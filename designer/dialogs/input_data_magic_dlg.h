// CInputDataMagicDlg: which Rodu Duvor object and profile an Input action passes its reader
// data through; the profile's rules are shown read-only.
#pragma once

#include "designer/project/data_magic_file.h"
#include "designer/project/document.h"
#include "platform/ui/dialog.h"

inline constexpr int IDC_IDM_OBJECT = 1427;
inline constexpr int IDC_IDM_PROFILE = 1428;
inline constexpr int IDC_IDM_RULE = 1414;
inline constexpr int IDC_IDM_CODE_TYPE = 1419;
inline constexpr int IDC_IDM_LENGTH = 1420;
inline constexpr int IDC_IDM_CHECK = 1421;
inline constexpr int IDC_IDM_POSITION = 1422;
inline constexpr int IDC_IDM_ACTION_COUNT = 1314;
inline constexpr int IDC_IDM_ACTIONS = 1418;

// Dialog 272 "Input Rodu Duvor Setup".
class CInputDataMagicDlg : public CDialog {
public:
    CInputDataMagicDlg(CFormAction& action, CDravikDoc& document, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnDataMagicChange();
    void OnProfileChange();
    void OnRuleChange();

    CFormAction* action;
    CDravikDoc* document;
    const CDataMagic* dataMagic = nullptr;
    CDataMagicFile reader;
    CString codeTypeText;
    CString lengthText;
    CString stringCheckText;
    CString stringPositionText;
    CString actionCountText;
};
