// Checking a Rodu Duvor setup's structure against its length before anything walks it.
#include "data_magic_format.h"
#include "terminal/kernel/datamagic/data_magic_state.h"

namespace {

// A zero byte ends the text inside its field.
bool Terminated(const BYTE* at, size_t width) { return std::memchr(at, 0, width) != nullptr; }

// The rule at offset, ending no later than end; its end in next.
bool CheckRule(const BYTE* setup, size_t offset, size_t end, size_t& next)
{
    if (end - offset < dmf::kRuleHeadBytes) return false;
    const BYTE* rule = setup + offset;
    if (DataMagic_Word(rule + dmf::kCodeTypeCountAt) > dmf::kMaxCodeTypes) return false;
    if (!Terminated(rule + dmf::kCheckTextAt, dmf::kTextBytes)) return false;
    const DWORD actions = DataMagic_Word(rule + dmf::kActionCountAt);
    if (actions > (end - offset - dmf::kRuleHeadBytes) / dmf::kActionBytes) return false;
    const BYTE* action = rule + dmf::kRuleHeadBytes;
    for (DWORD a = 0; a < actions; ++a, action += dmf::kActionBytes) {
        if (!Terminated(action + dmf::kActionFirstAt, dmf::kTextBytes)) return false;
        if (!Terminated(action + dmf::kActionSecondAt, dmf::kTextBytes)) return false;
    }
    next = offset + dmf::kRuleHeadBytes + static_cast<size_t>(actions) * dmf::kActionBytes;
    return true;
}

}  // namespace

bool DataMagic_CheckStructure(const BYTE* setup, DWORD bytes)
{
    if (bytes < dmf::kHeaderBytes || !Terminated(setup + dmf::kModelAt, dmf::kModelBytes)) return false;
    const DWORD profiles = DataMagic_Word(setup + dmf::kProfileCountAt);
    size_t offset = dmf::kHeaderBytes;
    for (DWORD p = 0; p < profiles; ++p) {
        if (bytes - offset < dmf::kProfileHeadBytes) return false;
        const BYTE* profile = setup + offset;
        const DWORD size = DataMagic_Word(profile + dmf::kProfileSizeAt);
        if (size < dmf::kProfileHeadBytes || size > bytes - offset) return false;
        if (!Terminated(profile + dmf::kProfileNameAt, dmf::kProfileNameBytes)) return false;
        // Every rule must lie inside its profile, so the size word and the rules agree.
        const size_t end = offset + size;
        size_t rule = offset + dmf::kProfileHeadBytes;
        const DWORD rules = DataMagic_Word(profile + dmf::kRuleCountAt);
        for (DWORD r = 0; r < rules; ++r) {
            if (!CheckRule(setup, rule, end, rule)) return false;
        }
        offset = end;
    }
    return true;
}
