// Installs the form and action editors of this library into the designer's editor set.
#include "designer/dialogs/register_editors.h"

#include "designer/app/object_editors.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/key_define_dlg.h"
#include "designer/dialogs/reader/startup_dlg.h"

void RegisterDialogEditors()
{
    Editors().form[ActionForm] = [](CForm& form, CDravikDoc& document) {
        CFormSetupDlg dialog(form, document);
        return dialog.DoModal();
    };
    Editors().startup = [](CDravikDoc& document) { return CStartupDlg(document).DoModal(); };
    Editors().keyDefine = [](DWORD& keyValue, DWORD programmableKey) {
        CKeyDefineDlg dialog(keyValue, programmableKey);
        if (dialog.DoModal() != IDOK) return IDCANCEL;
        keyValue = dialog.keyValue;
        return IDOK;
    };
}
