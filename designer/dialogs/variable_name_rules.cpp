// Variable name rules.
#include "designer/dialogs/variable_name_rules.h"

#include "designer/dialogs/dialog_messages.h"

CString VariableNameError(const CString& name, DWORD id, const std::vector<std::unique_ptr<CVariableItem>>& variables)
{
    CString message;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char ch = name[i];
        const bool allowed = ch == '_' || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
        if (!allowed) {
            message.Format(dlg_msg::kVariableNameCharFormat, i + 1, ch);
            return message;
        }
    }
    for (const auto& other : variables)
        if (other->m_nId != id && other->m_strName == name) return dlg_msg::kVariableNameUsed;
    return message;
}
