// The Rodu Duvor file reader: walking profiles, rules and actions, and staying inside
// the file's bytes whatever its counts say.
#include "byte_builder.h"
#include "project_bytes.h"
#include "scripted_prompts.h"
#include "designer/project/data_magic_file.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Builds Rodu Duvor files in memory and checks what CDataMagicFile reads back. MakeDataMagicFile
// writes a 36-byte header, then per profile a 32-byte head followed by its rules, and per rule a
// 428-byte block followed by 524 bytes per action, so a record's offset depends on the counts
// before it. The tests select a profile, then a rule, then ask for an action; the numbers start at
// 1 and the reader keeps the selection between calls. The last test cuts the bytes or raises a
// count so that the two no longer agree.
struct RuleSpec {
    std::uint32_t actions;
    std::string name;
};

void put(std::vector<std::uint8_t>& bytes, size_t offset, std::string_view text)
{
    // Copies no terminator: the zeros around the text in the record end it. The vector must
    // already reach offset + text.size().
    std::memcpy(bytes.data() + offset, text.data(), text.size());
}

void putWord(std::vector<std::uint8_t>& bytes, size_t offset, std::uint32_t value)
{
    Bytes word;
    word.u32(value);
    std::memcpy(bytes.data() + offset, word.v.data(), 4);
}

// A file of profiles, each a name and its rules.
std::vector<std::uint8_t> MakeDataMagicFile(const std::vector<std::pair<std::string, std::vector<RuleSpec>>>& profiles)
{
    std::vector<std::uint8_t> bytes(36, 0);
    put(bytes, 12, "QV42");
    putWord(bytes, 32, static_cast<std::uint32_t>(profiles.size()));
    for (const auto& [name, rules] : profiles) {
        size_t head = bytes.size();
        // New bytes are zero, so fields not set below read as 0. Growing can move the buffer,
        // which is why records are addressed by offset and not by pointer.
        bytes.resize(head + 32);
        putWord(bytes, head + 4, static_cast<std::uint32_t>(rules.size()));
        put(bytes, head + 8, name);
        for (const auto& rule : rules) {
            size_t at = bytes.size();
            // With 3 actions the rule takes 428 + 3 * 524 = 2000 bytes.
            bytes.resize(at + 428 + 524 * rule.actions);
            putWord(bytes, at, 13);
            bytes[at + 8] = 0xFE;  // code type -2
            bytes[at + 9] = 0xFF;
            put(bytes, at + 232, "CHK");
            put(bytes, at + 360, rule.name);
            putWord(bytes, at + 384, rule.actions);
            for (std::uint32_t a = 0; a < rule.actions; ++a) {
                size_t action = at + 428 + 524 * a;
                // Type and text follow the index, so a read of the wrong action shows: action 3
                // has type 3 and text "from2".
                putWord(bytes, action, a + 1);
                bytes[action + 4] = 0xFF;  // position 0xFFFF: the end
                bytes[action + 5] = 0xFF;
                put(bytes, action + 12, "from" + std::to_string(a));
                put(bytes, action + 140, "to");
            }
        }
    }
    return bytes;
}

TEST(DataMagicFile, WalksProfilesRulesAndActions)
{
    auto bytes = MakeDataMagicFile({{"First", {{3, "R1"}, {0, "R2"}}}, {"Second", {{1, "S1"}}}});
    CDataMagicFile reader;
    reader.LoadBytes(bytes);
    DWORD header[9];
    EXPECT_EQ(reader.GetHeader(header)[8], 2u);

    auto second = reader.SelectProfile(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->m_strName, "Second");
    // Offset of the second profile's head, 36 + 32 + 2000 + 428 = 2496: the walk must step over
    // both rules of "First", including the one without actions.
    EXPECT_EQ(*reader.m_CurrentProfile, 36u + 32 + (428 + 3 * 524) + 428);

    // Selecting backwards must work too, after profile 2 was current.
    ASSERT_TRUE(reader.SelectProfile(1));
    auto rule = reader.SelectRule(1);
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->m_nLength, 13u);
    EXPECT_EQ(rule->m_nCodeType, -2);
    EXPECT_EQ(rule->m_strCheck, "CHK");
    EXPECT_EQ(rule->m_strName, "R1");
    EXPECT_EQ(rule->m_nActionCount, 3u);
    auto action = reader.GetRuleAction(3);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->m_nType, 3u);
    EXPECT_EQ(action->m_nPosition, -1);
    EXPECT_EQ(action->m_strFirst, "from2");
    EXPECT_EQ(action->m_strSecond, "to");
    EXPECT_FALSE(reader.GetRuleAction(4));
    EXPECT_FALSE(reader.GetRuleAction(0));

    ASSERT_TRUE(reader.SelectRule(2));
    EXPECT_FALSE(reader.GetRuleAction(1));  // a rule without actions
    EXPECT_FALSE(reader.SelectRule(3));
}

TEST(DataMagicFile, OutOfRangeProfileKeepsTheCurrentOne)
{
    CDataMagicFile reader;
    reader.LoadBytes(MakeDataMagicFile({{"A", {}}, {"B", {}}}));
    ASSERT_TRUE(reader.SelectProfile(2));
    // Taken by value, so the failed selections below cannot change what they are compared with.
    auto current = reader.m_CurrentProfile;
    EXPECT_FALSE(reader.SelectProfile(0));
    EXPECT_FALSE(reader.SelectProfile(3));
    EXPECT_EQ(reader.m_CurrentProfile, current);
    EXPECT_FALSE(reader.SelectRule(1));  // a profile without rules
}

TEST(DataMagicFile, LoadingASecondFileReplacesTheFirst)
{
    TempFolder folder("dmf");
    WriteFileBytes(folder / "one.dmf", MakeDataMagicFile({{"A", {{1, "R"}}}, {"B", {}}}));
    WriteFileBytes(folder / "two.dmf", MakeDataMagicFile({{"C", {}}}));
    CDataMagicFile reader;
    ASSERT_EQ(reader.Load(CString(folder / "one.dmf")), 0);
    ASSERT_EQ(reader.Load(CString(folder / "two.dmf")), 0);
    DWORD header[9];
    EXPECT_EQ(reader.GetHeader(header)[8], 1u);
    EXPECT_EQ(reader.m_strPath, CString(folder / "two.dmf"));
    EXPECT_FALSE(reader.m_CurrentRule);
    EXPECT_EQ(reader.SelectProfile(1)->m_strName, "C");
    // A failed load returns 1 and leaves the path of the last good one.
    EXPECT_EQ(reader.Load(CString(folder / "none.dmf")), 1);
    EXPECT_EQ(reader.m_strPath, CString(folder / "two.dmf"));
}

TEST(DataMagicFile, CountsBeyondTheFileGiveNone)
{
    auto bytes = MakeDataMagicFile({{"A", {{2, "R"}}}});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // 20 bytes end before the profile count at offset 32.
    cases.push_back({"short header", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 20)});
    cases.push_back({"cut in the rule", std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 36 + 32 + 100)});
    // One byte short: the last action's 524 bytes are no longer complete.
    cases.push_back({"cut in the actions", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1)});
    auto manyProfiles = bytes;
    putWord(manyProfiles, 32, 0x7FFFFFFF);
    cases.push_back({"profile count", manyProfiles});
    auto manyActions = bytes;
    // The rule's action count, at offset 452. Times 524 it does not fit in 32 bits, so a size
    // computed in that width would wrap.
    putWord(manyActions, 36 + 32 + 384, 0x10000000);
    cases.push_back({"action count", manyActions});
    auto manyRules = bytes;
    putWord(manyRules, 36 + 4, 0xFFFFFFFF);  // negative: none
    cases.push_back({"negative rule count", manyRules});
    for (const auto& c : cases) {
        CDataMagicFile reader;
        reader.LoadBytes(c.bytes);
        // The results are ignored here; the calls only have to return without reading past the
        // bytes.
        reader.SelectProfile(1);
        reader.SelectProfile(2);
        reader.SelectProfile(1000);
        reader.SelectRule(1);
        // Only the cut files must lack action 2. Where just a count was changed, the size is the
        // full 1544 bytes and the action's data is still there.
        EXPECT_FALSE(reader.GetRuleAction(2) && c.bytes.size() < bytes.size()) << c.what;
        EXPECT_FALSE(reader.SelectProfile(2)) << c.what;
    }
}

}  // namespace
