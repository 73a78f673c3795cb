// Rodu Duvor: rule files built byte by byte, loaded on the terminal's drive, and run over scanned texts.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data_magic_format.h"
#include "terminal/kernel/boot/identity.h"
#include "terminal/kernel/datamagic/data_magic.h"
#include "volumes_fixture.h"

namespace {

// One layout serves all action types. A replace reads pos as the number of replacements; paste and
// replace read len as the source, 0 for the action's own string and kFromBuffer for text kept by
// an earlier cut or copy.
struct Action {
    DWORD type;
    WORD pos;  // or Qty
    WORD len;  // or the source
    std::string first;
    std::string second;
};

// The defaults set no condition: length 0 fits any length, an empty codeTypes list fits any code,
// and textFlag 0 skips the text check. Only with textFlag 1 do text and textPosition matter.
struct Rule {
    DWORD length = 0;
    std::vector<WORD> codeTypes;
    DWORD textFlag = 0;
    DWORD textPosition = 0;
    std::string text;
    std::vector<Action> actions;
};

struct Profile {
    std::string name;
    std::vector<Rule> rules;
};

// Writes four bytes, lowest first, over existing ones, so the string must already reach at + 4.
// The value 50 becomes 32 00 00 00 in hex.
void PutWord(std::string& out, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (8 * i));
}
void PutHalf(std::string& out, size_t at, WORD value)
{
    out[at] = static_cast<char>(value);
    out[at + 1] = static_cast<char>(value >> 8);
}
// Overwrites as many bytes as the text has, so the block keeps its size as long as the text fits.
// The zeros behind a shorter text remain and terminate it.
void PutText(std::string& out, size_t at, const std::string& text) { out.replace(at, text.size(), text); }

// A rule file with a correct checksum.
std::string BuildFile(const std::vector<Profile>& profiles, const char* model = "QV-40")
{
    // Starting from zeros leaves every field that is not set below at 0 and every string shorter
    // than its field terminated.
    std::string file(dmf::kHeaderBytes, '\0');
    PutWord(file, dmf::kCountAt, 3);
    PutText(file, dmf::kModelAt, model);
    PutWord(file, dmf::kEnabledAt, 1);
    PutWord(file, dmf::kProfileCountAt, static_cast<DWORD>(profiles.size()));
    for (const Profile& p : profiles) {
        std::string block(dmf::kProfileHeadBytes, '\0');
        PutWord(block, dmf::kRuleCountAt, static_cast<DWORD>(p.rules.size()));
        PutText(block, dmf::kProfileNameAt, p.name);
        for (const Rule& r : p.rules) {
            std::string rule(dmf::kRuleHeadBytes, '\0');
            PutWord(rule, dmf::kRuleLengthAt, r.length);
            PutWord(rule, dmf::kCodeTypeCountAt, static_cast<DWORD>(r.codeTypes.size()));
            for (size_t i = 0; i < r.codeTypes.size(); ++i) PutHalf(rule, dmf::kCodeTypesAt + 2 * i, r.codeTypes[i]);
            PutWord(rule, dmf::kTextFlagAt, r.textFlag);
            PutWord(rule, dmf::kTextPositionAt, r.textPosition);
            PutText(rule, dmf::kCheckTextAt, r.text);
            PutText(rule, dmf::kRuleNameAt, "rule");
            PutWord(rule, dmf::kActionCountAt, static_cast<DWORD>(r.actions.size()));
            for (const Action& a : r.actions) {
                std::string action(dmf::kActionBytes, '\0');
                PutWord(action, dmf::kActionTypeAt, a.type);
                PutHalf(action, dmf::kActionPosAt, a.pos);
                PutHalf(action, dmf::kActionLenAt, a.len);
                PutText(action, dmf::kActionFirstAt, a.first);
                PutText(action, dmf::kActionSecondAt, a.second);
                rule += action;
            }
            block += rule;
        }
        // The size covers the profile head and all its rules with their actions, so it can only be
        // filled in once the last rule has been appended.
        PutWord(block, dmf::kProfileSizeAt, static_cast<DWORD>(block.size()));
        file += block;
    }
    DWORD sum = 0;
    // The sum starts at byte 4 to leave out the checksum word itself. The cast to BYTE matters
    // where char is signed: a byte of 0xFF would otherwise count as -1 instead of 255. It has to
    // come last, since any later change would make the sum wrong.
    for (size_t i = 4; i < file.size(); ++i) sum += static_cast<BYTE>(file[i]);
    PutWord(file, dmf::kChecksumAt, sum);
    return file;
}

// Fixes the checksum after a test changed bytes of a built file.
void Reseal(std::string& file)
{
    DWORD sum = 0;
    for (size_t i = 4; i < file.size(); ++i) sum += static_cast<BYTE>(file[i]);
    PutWord(file, dmf::kChecksumAt, sum);
}

constexpr WORD kEnd = dmf::kPasteAtEnd;
// As the len of a paste or replace, selects the text that the last cut or copy kept, in place of
// the action's own string.
constexpr WORD kFromBuffer = 1;
constexpr short kCode39 = 3;
constexpr short kEan13 = 7;

// The fixture: profiles as a user would compose them in the designer.
std::vector<Profile> Rules()
{
    // MalformedFilesAreRefused patches the first profile, its first rule and that rule's first
    // action by offset, and its wrong counts assume two profiles with four rules in the first.
    // Keep that in mind when adding or reordering entries here.
    return {
        {"PARTS",
         {
             // EAN-13 of 13 digits: drop the check digit and prefix "P-".
             {13, {kEan13}, 0, 0, "", {{dmf::kDelete, 12, 1, "", ""}, {dmf::kPaste, 0, 0, "P-", ""}}},
             // Data starting with AB (written with an escape): move characters 2..4 to the end.
             {0, {}, 1, 0, "\\x41B", {{dmf::kCut, 2, 3, "", ""}, {dmf::kPaste, kEnd, kFromBuffer, "", ""}}},
             // Dashes anywhere: the first two go.
             {0, {}, 1, dmf::kTextAnywhere, "-", {{dmf::kReplace, 2, 0, "-", ""}}},
             // A code 39 of 8 characters: copy its head and replace every 0 by it.
             {8, {kCode39}, 0, 0, "", {{dmf::kCopy, 0, 2, "", ""}, {dmf::kReplace, 9, kFromBuffer, "0", ""}}},
         }},
        {"ESC",
         {
             // The condition text itself holds a backslash-x sequence once decoded.
             {0, {}, 1, dmf::kTextAnywhere, "\\x5Cx41", {{dmf::kReplace, 1, 0, "\\x5Cx41", "[A]"}}},
         }},
    };
}

// Each test gets mounted drives, an engine that accepts model QV-40, and a rules.dmf ready to
// load. Nothing is loaded in SetUp; a test does that through Kernel_DataMagic_Set or Load and then
// edits texts with Run.
class DataMagic : public MountedVolumes {
protected:
    void SetUp() override
    {
        // The volumes have to be mounted before Put can write the rule file.
        MountedVolumes::SetUp();
        SetEngine('0');
        Put("C:\\Data\\rules.dmf", BuildFile(Rules()));
    }
    static void SetEngine(char engine)
    {
        // The engine character is at index 8 of ten. The array has no terminator, so the length is
        // passed along with it. In these tests '0' goes with QV-40 files and '2' with QV-42, while
        // '1' refuses QV-40.
        const char version[] = {'H', 'W', '0', '1', '-', '0', '0', '0', engine, '0'};
        Ident_SetHwVersion(version, sizeof version);
    }
    static int Load(const std::string& bytes)
    {
        Put("C:\\Data\\test.dmf", bytes);
        return Kernel_DataMagic_Set("C:\\Data\\test.dmf");
    }
    static std::pair<int, std::string> Run(const char* profile, int check, short codeType, const std::string& data)
    {
        // The run edits the text in place and may lengthen it, so the buffer holds at least the
        // largest permitted text plus its terminator, and more when a test passes an overlong one.
        std::vector<char> buffer(std::max<size_t>(kDataMagicMaxData + 1, data.size() + 1));
        std::memcpy(buffer.data(), data.c_str(), data.size() + 1);
        const int result = Kernel_DataMagic_Run(profile, check, codeType, buffer.data());
        return {result, buffer.data()};
    }
};

TEST_F(DataMagic, ProfilesEditScannedTexts)
{
    ASSERT_EQ(Kernel_DataMagic_Set("C:\\Data\\rules.dmf"), kDataMagicLoaded);
    struct Case {
        const char* profile;
        int check;
        short codeType;
        std::string data;
        int result;
        // In the ABCDEFG case, cutting three characters from index 2 leaves ABFG and keeps CDE,
        // which is pasted at the end. In 10203040 the copied head 10 replaces the four zeros; the
        // zeros inside the inserted text are not replaced again, although the rule allows nine
        // replacements.
        std::string output;
    } cases[] = {
        {"PARTS", 1, kEan13, "4006381333931", 1, "P-400638133393"},
        {"PARTS", 1, kCode39, "4006381333931", -12, "4006381333931"},  // not an EAN-13: no rule applies
        {"PARTS", 0, kCode39, "4006381333931", 1, "P-400638133393"}, // no check: the list is ignored
        {"PARTS", 1, kCode39, "ABCDEFG", 1, "ABFGCDE"},
        {"PARTS", 1, kCode39, "xxABx", -12, "xxABx"},                // AB not at position 0
        {"PARTS", 1, kCode39, "1-2-3-4", 1, "123-4"},
        {"PARTS", 1, kCode39, "10203040", 1, "110210310410"},
        {"PARTS", 1, kEan13, "1020304", -12, "1020304"},             // 7 characters: not the 8 the rule wants
        {"ESC", 0, 0, "x\\x41y", 1, "x[A]y"},
        {"ESC", 0, 0, "xAy", -12, "xAy"},
        {"NONE", 0, 0, "abc", -11, "abc"},
    };
    // Result -12 means that no rule applied and -11 that the profile name is unknown; both leave
    // the text as it was. The ESC cases show that a condition is decoded once: it becomes the four
    // characters \x41, which the data must hold literally, so xAy does not match.
    for (const Case& c : cases) {
        // Twice: a run must not change the loaded rules.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(Run(c.profile, c.check, c.codeType, c.data), std::make_pair(c.result, c.output))
                << c.profile << " " << c.data << " pass " << pass;
        }
    }
    DataMagic_Unload();
    EXPECT_EQ(Run("PARTS", 0, 0, "ABCDEFG").first, kDataMagicNotLoaded);
}

TEST_F(DataMagic, ActionsAtTheirLimits)
{
    std::string longData(2040, 'd');
    // The rule has no conditions, so all six actions run on the 2040 characters. The first paste
    // would need 2050 and is dropped whole rather than shortened, or digits would lead the output.
    // The final action, of type 9, changes nothing, and the run still returns 1.
    ASSERT_EQ(Load(BuildFile({{"P",
                               {{0, {}, 0, 0, "", {{dmf::kPaste, 0, 0, "0123456789", ""},
                                                   {dmf::kReplace, 3, 0, "d", "dd"},
                                                   {dmf::kDelete, 2038, 100, "", ""},
                                                   {dmf::kCut, 5000, 3, "", ""},
                                                   {dmf::kPaste, 0, kFromBuffer, "", ""},
                                                   {9, 0, 0, "", ""}}}}}})),
              kDataMagicLoaded);
    // The paste of 10 would reach 2048; three replacements give 2043 and stand; the delete cuts at the
    // end; the cut beyond the end empties the buffer, so the paste from it does nothing.
    const auto [result, output] = Run("P", 0, 0, longData);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(output, std::string(2038, 'd'));
    // One character above the maximum is enough for the run to report that no rule applies, even
    // though this rule accepts any length and code.
    EXPECT_EQ(Run("P", 0, 0, std::string(kDataMagicMaxData + 1, 'd')).first, kDataMagicNoRule);

    char decoded[kDataMagicTextMax + 1];
    // Only a backslash, an x and two hex digits are decoded, in either letter case: \x41 gives A
    // and \x4a gives J. A non-hex digit, a missing second digit and a lone backslash at the end
    // are copied unchanged.
    DataMagic_Decode(decoded, "\\x41\\x4a\\xg1\\x4\\");
    EXPECT_STREQ(decoded, "AJ\\xg1\\x4\\");
}

TEST_F(DataMagic, LoadResultsAndWhatStaysLoaded)
{
    const std::string good = BuildFile(Rules());
    std::string badSum = good;
    // Byte 0 is outside the summed range and the file is not resealed, so only the checksum
    // comparison can fail. The two variants below are resealed, which lets them get past the
    // checksum to the check they are meant for.
    badSum[0] = static_cast<char>(badSum[0] + 1);
    std::string count = good;
    PutWord(count, dmf::kCountAt, 50);
    Reseal(count);
    std::string disabled = good;
    PutWord(disabled, dmf::kEnabledAt, 0);
    Reseal(disabled);

    EXPECT_EQ(Kernel_DataMagic_Set("C:\\Data\\missing.dmf"), kDataMagicNoFile);
    ASSERT_EQ(Load(good), kDataMagicLoaded);
    // A path that does not exist leaves the earlier rules in force, as the next run shows. A file
    // that is found but refused drops them, so the run after badSum reports that nothing is
    // loaded.
    EXPECT_EQ(Kernel_DataMagic_Set("C:\\Data\\missing.dmf"), kDataMagicNoFile);
    EXPECT_EQ(Run("PARTS", 0, 0, "1-2").first, 1);  // still loaded
    EXPECT_EQ(Load(badSum), kDataMagicBadFile);
    EXPECT_EQ(Run("PARTS", 0, 0, "1-2").first, kDataMagicNotLoaded);
    EXPECT_EQ(Load(count), kDataMagicBadCount);
    EXPECT_EQ(Load(BuildFile(Rules(), "QV-42")), kDataMagicWrongModel);
    EXPECT_EQ(Load(disabled), kDataMagicDisabled);
    // With the other engine the accepted model switches: the QV-42 file now loads and the QV-40
    // file that loaded before is refused.
    SetEngine('2');
    EXPECT_EQ(Load(BuildFile(Rules(), "QV-42")), kDataMagicLoaded);
    EXPECT_EQ(Load(good), kDataMagicWrongModel);
    SetEngine('1');
    EXPECT_EQ(Load(good), kDataMagicWrongModel);
}

// Files whose checksum fits but whose structure does not: all refused, nothing loaded.
TEST_F(DataMagic, MalformedFilesAreRefused)
{
    const std::string good = BuildFile(Rules());
    // Offsets of the first profile, its first rule and that rule's first action. Each follows
    // directly on the head of the one before, as BuildFile lays them out.
    const size_t profile = dmf::kHeaderBytes;
    const size_t rule = profile + dmf::kProfileHeadBytes;
    const size_t action = rule + dmf::kRuleHeadBytes;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Returns a copy of the good file with one word changed and the checksum corrected, so that a
    // refusal comes from the structure check and not from the sum.
    auto word = [&](size_t at, DWORD value) {
        std::string bytes = good;
        PutWord(bytes, at, value);
        Reseal(bytes);
        return bytes;
    };
    // Overwrites a whole text field, terminator included, so a reader that trusts the terminator
    // would run on into the next field.
    auto fill = [&](size_t at, size_t width) {
        std::string bytes = good;
        bytes.replace(at, width, width, 'x');
        Reseal(bytes);
        return bytes;
    };
    std::string cut = good.substr(0, good.size() - 1);
    Reseal(cut);
    std::string header = good.substr(0, 20);
    Reseal(header);
    // Counts are set above what the file holds: 3 profiles for two, 5 rules for four, 40 actions
    // for two. A profile size equal to the whole file passes the end, because the profile starts
    // only after the header.
    const Case cases[] = {
        {"one byte short", cut},
        {"shorter than the header", header},
        {"profile count too high", word(dmf::kProfileCountAt, 3)},
        {"profile count huge", word(dmf::kProfileCountAt, 0xFFFFFFFF)},
        {"profile size past the end", word(profile + dmf::kProfileSizeAt, static_cast<DWORD>(good.size()))},
        {"profile size below its head", word(profile + dmf::kProfileSizeAt, 8)},
        {"rule count past the profile", word(profile + dmf::kRuleCountAt, 5)},
        {"action count past the profile", word(rule + dmf::kActionCountAt, 40)},
        {"code type count past its list", word(rule + dmf::kCodeTypeCountAt, 109)},
        {"profile name unterminated", fill(profile + dmf::kProfileNameAt, dmf::kProfileNameBytes)},
        {"condition text unterminated", fill(rule + dmf::kCheckTextAt, dmf::kTextBytes)},
        {"action string unterminated", fill(action + dmf::kActionFirstAt, dmf::kTextBytes)},
        {"replacement unterminated", fill(action + dmf::kActionSecondAt, dmf::kTextBytes)},
        {"empty file", std::string()},
    };
    for (const Case& c : cases) {
        // Loading the good file first in each round gives the last check its meaning: the refused
        // file must also have removed rules that were working.
        ASSERT_EQ(Load(good), kDataMagicLoaded);
        EXPECT_EQ(Load(c.bytes), kDataMagicBadFile) << c.what;
        EXPECT_EQ(Run("PARTS", 0, 0, "1-2").first, kDataMagicNotLoaded) << c.what;
    }
}

}  // namespace
