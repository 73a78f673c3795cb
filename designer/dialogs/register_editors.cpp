// Installs the form and action editors of this library into the designer's editor set.
#include "designer/dialogs/register_editors.h"

#include "designer/app/object_editors.h"
#include "designer/dialogs/form_setup_dlg.h"

void RegisterDialogEditors()
{
    Editors().form[ActionForm] = [](CForm& form, CDravikDoc& document) {
        CFormSetupDlg dialog(form, document);
        return dialog.DoModal();
    };
}
