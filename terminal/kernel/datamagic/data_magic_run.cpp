// Running a Rodu Duvor profile: the first rule whose conditions hold applies its actions.
#include <cstring>

#include "data_magic_format.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "terminal/kernel/datamagic/data_magic_state.h"

namespace {

// Picks one rule from a named profile of the loaded setup and applies its actions to the caller's
// string. Kernel_DataMagic_Run finds the profile by exact name, the first one winning if names
// repeat, then tests its rules in stored order. Profiles and rules vary in size, so the walks step
// by sizes and counts read from the setup, relying on the structure check made at load.
const BYTE* FindProfile(const DATA_MAGIC_STATE& state, const char* name)
{
    const DWORD profiles = DataMagic_Word(state.setup + dmf::kProfileCountAt);
    const BYTE* profile = state.setup + dmf::kHeaderBytes;
    for (DWORD p = 0; p < profiles; ++p) {
        if (std::strcmp(DataMagic_Text(profile + dmf::kProfileNameAt), name) == 0) return profile;
        profile += DataMagic_Word(profile + dmf::kProfileSizeAt);
    }
    return nullptr;
}

bool CodeTypeListed(const BYTE* rule, short codeType)
{
    const DWORD count = DataMagic_Word(rule + dmf::kCodeTypeCountAt);
    // An empty list accepts every code type.
    if (count == 0) return true;
    for (DWORD i = 0; i < count; ++i) {
        // The cast keeps negative types comparable: a stored 0xFFFF matches -1.
        if (static_cast<short>(DataMagic_Half(rule + dmf::kCodeTypesAt + 2 * i)) == codeType) return true;
    }
    return false;
}

bool TextStands(const BYTE* rule, const char* data, size_t length)
{
    char text[kDataMagicTextMax + 1];
    DataMagic_Decode(text, DataMagic_Text(rule + dmf::kCheckTextAt));
    const DWORD position = DataMagic_Word(rule + dmf::kTextPositionAt);
    if (position == dmf::kTextAnywhere) return std::strstr(data, text) != nullptr;
    const size_t textLength = std::strlen(text);
    // The position is tested first so that the unsigned subtraction cannot wrap. In "ABC123", the
    // text "123" fits at position 3, but at 4 only 2 characters remain and the rule fails.
    return position <= length && textLength <= length - position &&
           std::memcmp(data + position, text, textLength) == 0;
}

bool RuleApplies(const BYTE* rule, int codeTypeCheck, short codeType, const char* data)
{
    const size_t length = std::strlen(data);
    const DWORD wanted = DataMagic_Word(rule + dmf::kRuleLengthAt);
    // A stored length of 0 accepts data of any length.
    if (wanted != 0 && wanted != length) return false;
    if (codeTypeCheck == 1 && !CodeTypeListed(rule, codeType)) return false;
    if (DataMagic_Word(rule + dmf::kTextFlagAt) == 1 && !TextStands(rule, data, length)) return false;
    return true;
}

size_t RuleBytes(const BYTE* rule)
{
    return dmf::kRuleHeadBytes + static_cast<size_t>(DataMagic_Word(rule + dmf::kActionCountAt)) * dmf::kActionBytes;
}

}  // namespace

int Kernel_DataMagic_Run(const char* profileName, int codeTypeCheck, short codeType, char* data)
{
    DATA_MAGIC_STATE& state = DataMagic_State();
    if (!state.setup) return kDataMagicNotLoaded;
    const BYTE* profile = profileName ? FindProfile(state, profileName) : nullptr;
    if (!profile) return kDataMagicNoProfile;
    // Longer data than the work buffers hold is left as it is.
    if (!data || std::strlen(data) > kDataMagicMaxData) return kDataMagicNoRule;

    // The clipboard lasts for one run, so a Paste cannot insert text left from earlier data.
    state.buffer[0] = '\0';
    const DWORD rules = DataMagic_Word(profile + dmf::kRuleCountAt);
    const BYTE* rule = profile + dmf::kProfileHeadBytes;
    for (DWORD r = 0; r < rules; ++r, rule += RuleBytes(rule)) {
        if (!RuleApplies(rule, codeTypeCheck, codeType, data)) continue;
        const DWORD actions = DataMagic_Word(rule + dmf::kActionCountAt);
        const BYTE* action = rule + dmf::kRuleHeadBytes;
        // Each action works on the data as the previous one left it.
        for (DWORD a = 0; a < actions; ++a, action += dmf::kActionBytes) DataMagic_ApplyAction(action, data);
        // Reported even if the actions changed nothing; later rules are not tried.
        return kDataMagicApplied;
    }
    return kDataMagicNoRule;
}
