// Form names the form lists show: shared within a kind, or empty.
#include "designer/generator/form_names.h"

#include "designer/generator/generator_messages.h"
#include "designer/project/document.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* kindName(DWORD kind)
{
    switch (kind) {
    case ActionForm: return "Action";
    case MenuForm: return "Menu";
    case TransForm: return "Transmission";
    case DMForm: return "Data Manager";
    case OptionMenuForm: return "Option Menu";
    default: return nullptr;  // a kind this version does not know is in no list
    }
}

std::string idList(const std::vector<DWORD>& ids)
{
    std::string text;
    for (DWORD id : ids) text += (text.empty() ? "" : ", ") + std::to_string(id);
    return text;
}

}  // namespace

void WarnAmbiguousFormNames(const BuildContext& ctx)
{
    // Ids by kind and name, in document order; a map keeps the warnings in a stable order.
    std::map<std::pair<DWORD, std::string>, std::vector<DWORD>> ids;
    for (const auto& form : ctx.doc.m_FormList) {
        if (!kindName(form->m_nKind)) continue;
        if (form->m_strName.IsEmpty()) ctx.WarningF(genmsg::kFormNameEmptyFormat, kindName(form->m_nKind), form->m_nId);
        else ids[{form->m_nKind, form->m_strName.str()}].push_back(form->m_nId);
    }
    for (const auto& [key, forms] : ids) {
        if (forms.size() < 2) continue;
        ctx.WarningF(genmsg::kFormNameSharedFormat, PrintableText(CString(key.second)).GetString(), forms.size(),
                     kindName(key.first), idList(forms).c_str());
    }
}
