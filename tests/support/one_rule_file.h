// A Rodu Duvor rule file the terminal accepts, for tests: one profile with one rule that
// deletes one character of data of a given length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "include/data_magic_format.h"
#include "platform/types/types.h"

namespace testsupport {

inline void PutRuleWord(std::string& bytes, std::size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Data of dataLength characters loses the character at deleteAt (0-based).
inline std::string OneRuleFile(std::string_view profileName, DWORD dataLength, char deleteAt)
{
    std::string file(dmf::kHeaderBytes, '\0');
    PutRuleWord(file, dmf::kCountAt, 3);
    file.replace(dmf::kModelAt, 5, dmf::kModelCcd);
    PutRuleWord(file, dmf::kEnabledAt, 1);
    PutRuleWord(file, dmf::kProfileCountAt, 1);
    std::string profile(dmf::kProfileHeadBytes, '\0');
    PutRuleWord(profile, dmf::kRuleCountAt, 1);
    profile.replace(dmf::kProfileNameAt, profileName.size(), profileName);
    std::string rule(dmf::kRuleHeadBytes, '\0');
    PutRuleWord(rule, dmf::kRuleLengthAt, dataLength);
    rule.replace(dmf::kRuleNameAt, 4, "rule");
    PutRuleWord(rule, dmf::kActionCountAt, 1);
    std::string action(dmf::kActionBytes, '\0');
    PutRuleWord(action, dmf::kActionTypeAt, dmf::kDelete);
    action[dmf::kActionPosAt] = deleteAt;
    action[dmf::kActionLenAt] = 1;
    profile += rule + action;
    PutRuleWord(profile, dmf::kProfileSizeAt, static_cast<DWORD>(profile.size()));
    file += profile;
    DWORD sum = 0;
    for (std::size_t i = 4; i < file.size(); ++i) sum += static_cast<BYTE>(file[i]);
    PutRuleWord(file, dmf::kChecksumAt, sum);
    return file;
}

}  // namespace testsupport
