// CImportDlg: an Import action: the linking port it reads, whether the data goes into a
// variable or a file, how many bytes it reads and how long it waits.
#pragma once

#include "designer/dialogs/action_lists.h"
#include "designer/project/form_action.h"
#include "platform/ui/dialog.h"

class CFormWorkingCopy;

inline constexpr int IDC_IMPORT_PORT = 3301;
inline constexpr int IDC_IMPORT_TARGET = 3302;
inline constexpr int IDC_IMPORT_TARGET_LABEL = 3001;
inline constexpr int IDC_IMPORT_VARIABLE = 3303;
inline constexpr int IDC_IMPORT_FOLDER = 3002;
inline constexpr int IDC_IMPORT_FILE = 3201;
inline constexpr int IDC_IMPORT_LENGTH = 3202;
inline constexpr int IDC_IMPORT_LENGTH_RANGE = 3003;
inline constexpr int IDC_IMPORT_TIMEOUT = 3203;

// Dialog 277 "Import".
class CImportDlg : public CDialog {
public:
    CImportDlg(CFormAction& action, CFormWorkingCopy& working, QWidget* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void OnTarget();
    void OnVariable();

    CFormAction* action;
    CFormWorkingCopy* working;
    WorkingVariables workingVariables;
    DWORD chosenVariableId;
    int port;
    int target;
    CString fileName;
    int length;
    int timeout;
};
