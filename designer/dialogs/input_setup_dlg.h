// CInputSetupDlg: the rest of an Input action that stores into a variable: the variable's
// name and type, the initial value, the length check and the prefix and suffix. Works on
// its own copy of the action; the variable is renamed only when confirmed.
#pragma once

#include "designer/project/data_objects.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;
class QValidator;

inline constexpr int IDC_INPUT_NAME = 1028;
inline constexpr int IDC_INPUT_TYPE = 1211;
inline constexpr int IDC_INITIAL_SUMMARY = 1304;
inline constexpr int IDC_INITIAL_SETUP = 1296;
inline constexpr int IDC_BOUND = 1187;
inline constexpr int IDC_MIN_LENGTH = 1094;
inline constexpr int IDC_MAX_LENGTH = 1095;
inline constexpr int IDC_INVALID_LENGTH_ACTION = 1212;
inline constexpr int IDC_INVALID_LENGTH_FORM = 1213;
inline constexpr int IDC_LENGTH_MESSAGE_ON = 1252;
inline constexpr int IDC_LENGTH_MESSAGE = 1253;
inline constexpr int IDC_PREFIX_ON = 1130;
inline constexpr int IDC_PREFIX = 1129;
inline constexpr int IDC_SUFFIX_ON = 1132;
inline constexpr int IDC_SUFFIX = 1131;

class CInputSetupDlg : public CDialog {
public:
    CInputSetupDlg(CFormAction action, CVariableItem& variable, CFormWorkingCopy& working, QWidget* parent = nullptr);

    // The edited copy; the caller takes it over its own action on IDOK.
    CFormAction action;
    const CString& InitialSummary() const { return initialSummary; }

    void UpdateInitialSummary();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnPrefixSuffix();
    void OnBound();
    void OnInvalidLengthAction();
    void OnLengthMessage();
    void OnType();
    void OnGotoForm();
    void OnInitialSetup();
    void showSummary();

    CVariableItem* variable;
    CFormWorkingCopy* working;
    CString name;
    int type;
    int lengthCheck;
    DWORD minLength;
    DWORD maxLength;
    int invalidLengthAction;
    int lengthMessageOn;
    CString lengthMessage;
    int prefixOn;
    CString prefixText;
    int suffixOn;
    CString suffixText;
    CString initialSummary;
    QValidator* digitsOnly = nullptr;  // owned by the dialog's window
};
