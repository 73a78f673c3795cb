// Variable name rules.
#include "designer/dialogs/variable_name_rules.h"

#include "designer/dialogs/dialog_messages.h"
#include "designer/generator/program_text.h"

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
    // The build refuses what the generator cannot declare as "V_" and the name; of the
    // names left, that is the empty one.
    if (!IsIdentifierText(name.view())) return dlg_msg::kVariableNameEmpty;
    for (const auto& other : variables)
        if (other->m_nId != id && other->m_strName == name) return dlg_msg::kVariableNameUsed;
    return message;
}
