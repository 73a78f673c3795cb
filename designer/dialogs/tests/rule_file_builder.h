// Rodu Duvor rule files made byte by byte for the dialogs that show them.
#pragma once

#include "include/data_magic_format.h"
#include "platform/types/types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TestAction {
    DWORD type;
    std::uint16_t position, length;
    std::string first, second;
};

struct TestRule {
    std::string name;
    std::int16_t codeType = 0;
    DWORD length = 0;
    DWORD positionFlag = 0, start = 0;
    std::string check;
    std::vector<TestAction> actions;
};

// Overwrites in place and adds no terminator: whatever follows the text keeps the zeros the record
// was filled with. The text has to fit its field, since a longer one runs into the next field or,
// at the end of a record, makes the record grow.
inline void put(std::string& bytes, size_t at, std::string_view text) { bytes.replace(at, text.size(), text); }

// Stores the low byte first: 0x1234 with size 2 becomes the bytes 34 12. Size may be at most 4,
// the width of a DWORD, and higher bytes beyond size are dropped.
inline void putWord(std::string& bytes, size_t at, DWORD value, int size = 4)
{
    for (int i = 0; i < size; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A rule file made for the model, with the profiles in order.
inline std::string RuleFile(std::string_view model, const std::vector<std::pair<std::string, std::vector<TestRule>>>& profiles)
{
    std::string file(dmf::kHeaderBytes, '\0');
    put(file, dmf::kModelAt, model);
    putWord(file, dmf::kProfileCountAt, static_cast<DWORD>(profiles.size()));
    for (const auto& [name, rules] : profiles) {
        std::string head(dmf::kProfileHeadBytes, '\0');
        putWord(head, dmf::kRuleCountAt, static_cast<DWORD>(rules.size()));
        put(head, dmf::kProfileNameAt, name);
        file += head;
        for (const TestRule& rule : rules) {
            std::string bytes(dmf::kRuleHeadBytes, '\0');
            putWord(bytes, 0, rule.length);
            // The signed code type goes through its 16-bit pattern, so -1 is stored as FF FF.
            putWord(bytes, 8, static_cast<std::uint16_t>(rule.codeType), 2);
            putWord(bytes, 224, rule.positionFlag);
            putWord(bytes, 228, rule.start);
            put(bytes, dmf::kCheckTextAt, rule.check);
            put(bytes, dmf::kRuleNameAt, rule.name);
            putWord(bytes, dmf::kActionCountAt, static_cast<DWORD>(rule.actions.size()));
            for (const TestAction& action : rule.actions) {
                std::string a(dmf::kActionBytes, '\0');
                putWord(a, dmf::kActionTypeAt, action.type);
                putWord(a, dmf::kActionPosAt, action.position, 2);
                putWord(a, dmf::kActionLenAt, action.length, 2);
                put(a, dmf::kActionFirstAt, action.first);
                put(a, dmf::kActionSecondAt, action.second);
                // Actions follow their rule's head directly, and rules follow their profile's head
                // the same way, with no padding. The counts written in the heads must therefore
                // match what is appended.
                bytes += a;
            }
            file += bytes;
        }
    }
    return file;
}

}  // namespace
