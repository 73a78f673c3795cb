// A form's password block and the Password Setting dialog over a copy of it.
#include "designer/dialogs/password_block.h"

#include "designer/dialogs/password_setting_dlg.h"

// Moves a form's five password values into a working block and back, and lets a dialog edit that
// block without touching the form until StorePassword is called.
PasswordBlock PasswordOf(const CForm& form)
{
    // The values fill PasswordBlock by position, so this order must match its field order; two
    // swapped int fields would still compile.
    return {form.m_strPassword, static_cast<int>(form.m_nPassCorrectAction), static_cast<int>(form.m_nPassWrongAction),
            static_cast<int>(form.m_nPassCorrectForm), static_cast<int>(form.m_nPassWrongForm)};
}

void StorePassword(const PasswordBlock& block, CForm& form)
{
    form.m_strPassword = block.password;
    form.m_nPassCorrectAction = static_cast<DWORD>(block.okAction);
    form.m_nPassWrongAction = static_cast<DWORD>(block.badAction);
    form.m_nPassCorrectForm = static_cast<DWORD>(block.okTargetId);
    form.m_nPassWrongForm = static_cast<DWORD>(block.badTargetId);
}

int EditPassword(PasswordBlock& block, const CDravikDoc& document, QWidget* parent)
{
    CPasswordSettingDlg dialog(block.password, block.okAction, block.badAction, block.okTargetId, block.badTargetId,
                               document, parent);
    const int result = dialog.DoModal();
    // Any result other than IDOK leaves the block as it was, and the caller gets the result to
    // tell the cases apart.
    if (result == IDOK)
        block = {dialog.password, dialog.okAction, dialog.badAction, dialog.okTargetId, dialog.badTargetId};
    return result;
}
