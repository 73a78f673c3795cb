// Rodu Duvor from programs: a rule file on the terminal's drive loaded and run over data.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "include/data_magic_format.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

void PutWord(std::string& out, size_t at, DWORD value)
{
    for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

// One profile "PARTS" with one rule: data of 13 characters loses its last one.
std::string RuleFile()
{
    std::string file(dmf::kHeaderBytes, '\0');
    PutWord(file, dmf::kCountAt, 3);
    file.replace(dmf::kModelAt, 5, dmf::kModelCcd);
    PutWord(file, dmf::kEnabledAt, 1);
    PutWord(file, dmf::kProfileCountAt, 1);
    std::string profile(dmf::kProfileHeadBytes, '\0');
    PutWord(profile, dmf::kRuleCountAt, 1);
    profile.replace(dmf::kProfileNameAt, 5, "PARTS");
    std::string rule(dmf::kRuleHeadBytes, '\0');
    PutWord(rule, dmf::kRuleLengthAt, 13);
    rule.replace(dmf::kRuleNameAt, 4, "rule");
    PutWord(rule, dmf::kActionCountAt, 1);
    std::string action(dmf::kActionBytes, '\0');
    PutWord(action, dmf::kActionTypeAt, dmf::kDelete);
    action[dmf::kActionPosAt] = 12;
    action[dmf::kActionLenAt] = 1;
    profile += rule + action;
    PutWord(profile, dmf::kProfileSizeAt, static_cast<DWORD>(profile.size()));
    file += profile;
    DWORD sum = 0;
    for (size_t i = 4; i < file.size(); ++i) sum += static_cast<BYTE>(file[i]);
    PutWord(file, dmf::kChecksumAt, sum);
    return file;
}

class DataMagicRunTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        Bios_SetFactoryDefaults();
        FormatVolumes();
        const std::string bytes = RuleFile();
        FAT_FILE* file = Kernel_fopen("C:\\RULES.DMF", "w");
        ASSERT_NE(file, nullptr);
        Kernel_fwrite(bytes.data(), 1, static_cast<UINT>(bytes.size()), file);
        Kernel_fclose(file);
    }
};

TEST_F(DataMagicRunTest, RulesEditTheDataAndTheStatusTellsWhatRan)
{
    const RunResult r = Run(
        "S% = DATAMAGIC_SET(\"C:\\RULES.DMF\")\n"
        "A$ = DATAMAGIC_RUN$(\"PARTS\", 0, 0, \"1234567890128\"): A% = DATAMAGIC_STA\n"
        "B$ = DATAMAGIC_RUN$(\"PARTS\", 0, 0, \"ABC\"): B% = DATAMAGIC_STA\n"
        "C$ = DATAMAGIC_RUN$(\"OTHER\", 0, 0, \"XYZ\"): C% = DATAMAGIC_STA\n",
        {"S%", "A$", "A%", "B$", "B%", "C$", "C%"});
    ASSERT_EQ(r.error, 0) << r.errorText;
    EXPECT_EQ(r.values.at("S%"), "1");
    EXPECT_EQ(r.values.at("A$"), "123456789012");
    EXPECT_EQ(r.values.at("A%"), "1");
    // No rule matched: the data comes back unchanged and the status stays -12.
    EXPECT_EQ(r.values.at("B$"), "ABC");
    EXPECT_EQ(r.values.at("B%"), "-12");
    EXPECT_EQ(r.values.at("C$"), "XYZ");
    EXPECT_EQ(r.values.at("C%"), "-11");
}

}  // namespace
