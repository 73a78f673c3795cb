// Installs the form and action editors of this library into the designer's editor set.
#include "designer/dialogs/register_editors.h"

#include "designer/app/object_editors.h"
#include "designer/dialogs/convert_table_dlg.h"
#include "designer/dialogs/data_file_setup_dlg.h"
#include "designer/dialogs/data_magic_setup_dlg.h"
#include "designer/dialogs/data_manager_dlg.h"
#include "designer/dialogs/form_setup_dlg.h"
#include "designer/dialogs/key_define_dlg.h"
#include "designer/dialogs/menu_setup_dlg.h"
#include "designer/dialogs/option_menu_setup_dlg.h"
#include "designer/dialogs/reader/startup_dlg.h"
#include "designer/dialogs/transmission_form_dlg.h"
#include "designer/dialogs/variable_table_dlg.h"

// Assigns a callback to each slot it fills in the set returned by Editors(), so an editor can be
// opened through the set without naming its dialog class. The form editors are stored by form
// kind; the others have a slot of their own. A callback builds its dialog over the objects passed
// in, runs it modally and hands back a result code. This has to run before an editor is opened
// through those slots, and running it again just assigns them anew.
void RegisterDialogEditors()
{
    // The callback captures nothing and its dialog is a local object, so no state is kept from one
    // opening to the next.
    Editors().form[ActionForm] = [](CForm& form, CDravikDoc& document) {
        CFormSetupDlg dialog(form, document);
        return dialog.DoModal();
    };
    Editors().form[MenuForm] = [](CForm& form, CDravikDoc& document) { return CMenuSetupDlg(form, document).DoModal(); };
    Editors().form[TransForm] = [](CForm& form, CDravikDoc& document) {
        return CTransmissionFormDlg(form, document).DoModal();
    };
    Editors().form[DMForm] = [](CForm& form, CDravikDoc& document) { return CDataManagerDlg(form, document).DoModal(); };
    Editors().form[OptionMenuForm] = [](CForm& form, CDravikDoc& document) {
        return COptionMenuSetupDlg(form, document).DoModal();
    };
    Editors().dataFile = [](CDataFile& file, CDravikDoc& document) {
        CDataFileSetupDlg dialog(file, document);
        return dialog.DoModal();
    };
    Editors().dataMagic = [](CDataMagic& dataMagic, CDravikDoc& document) {
        CDataMagicSetupDlg dialog(dataMagic, document);
        return dialog.DoModal();
    };
    Editors().convertTable = [](CDravikDoc& document) {
        CConvertTableDlg dialog(document);
        return dialog.DoModal();
    };
    Editors().variableTable = [](CDravikDoc& document) {
        CVariableTableDlg dialog(document);
        return dialog.DoModal();
    };
    Editors().startup = [](CDravikDoc& document) { return CStartupDlg(document).DoModal(); };
    Editors().keyDefine = [](DWORD& keyValue, DWORD programmableKey) {
        CKeyDefineDlg dialog(keyValue, programmableKey);
        // The dialog's keyValue is copied to the caller only after OK. Every other result is
        // reported as IDCANCEL, so the caller has two outcomes to handle.
        if (dialog.DoModal() != IDOK) return IDCANCEL;
        keyValue = dialog.keyValue;
        return IDOK;
    };
}
