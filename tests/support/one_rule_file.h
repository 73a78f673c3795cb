// Rodu Duvor rule files the terminal accepts, for tests: profiles of one rule each that
// deletes one character of data of a given length.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "include/data_magic_format.h"
#include "platform/types/types.h"

namespace testsupport {

inline void PutRuleWord(std::string& bytes, std::size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A profile whose one rule makes data of dataLength characters lose the character at
// deleteAt (0-based).
struct DeleteRuleProfile {
    std::string_view name;
    DWORD dataLength;
    char deleteAt;
};

inline std::string RuleFile(std::initializer_list<DeleteRuleProfile> profiles)
{
    std::string file(dmf::kHeaderBytes, '\0');
    PutRuleWord(file, dmf::kCountAt, 3);
    file.replace(dmf::kModelAt, 5, dmf::kModelCcd);
    PutRuleWord(file, dmf::kEnabledAt, 1);
    PutRuleWord(file, dmf::kProfileCountAt, static_cast<DWORD>(profiles.size()));
    for (const DeleteRuleProfile& p : profiles) {
        std::string profile(dmf::kProfileHeadBytes, '\0');
        PutRuleWord(profile, dmf::kRuleCountAt, 1);
        profile.replace(dmf::kProfileNameAt, p.name.size(), p.name);
        std::string rule(dmf::kRuleHeadBytes, '\0');
        PutRuleWord(rule, dmf::kRuleLengthAt, p.dataLength);
        rule.replace(dmf::kRuleNameAt, 4, "rule");
        PutRuleWord(rule, dmf::kActionCountAt, 1);
        std::string action(dmf::kActionBytes, '\0');
        PutRuleWord(action, dmf::kActionTypeAt, dmf::kDelete);
        action[dmf::kActionPosAt] = p.deleteAt;
        action[dmf::kActionLenAt] = 1;
        profile += rule + action;
        PutRuleWord(profile, dmf::kProfileSizeAt, static_cast<DWORD>(profile.size()));
        file += profile;
    }
    DWORD sum = 0;
    for (std::size_t i = 4; i < file.size(); ++i) sum += static_cast<BYTE>(file[i]);
    PutRuleWord(file, dmf::kChecksumAt, sum);
    return file;
}

// Data of dataLength characters loses the character at deleteAt (0-based).
inline std::string OneRuleFile(std::string_view profileName, DWORD dataLength, char deleteAt)
{
    return RuleFile({{profileName, dataLength, deleteAt}});
}

}  // namespace testsupport
