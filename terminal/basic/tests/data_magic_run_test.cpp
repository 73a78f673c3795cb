// Rodu Duvor from programs: a rule file on the terminal's drive loaded and run over data.
#include <gtest/gtest.h>

#include <string>

#include "basic_fixture.h"
#include "terminal/kernel/storage/file_api.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/settings.h"
#include "terminal/kernel/storage/volumes.h"
#include "tests/support/one_rule_file.h"

namespace {

class DataMagicRunTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        Bios_SetFactoryDefaults();
        FormatVolumes();
        // One profile "PARTS" with one rule: data of 13 characters loses its last one.
        const std::string bytes = testsupport::OneRuleFile("PARTS", 13, 12);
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
