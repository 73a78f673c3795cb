// Every line of the designer's generated programs that uses a terminal function or a database
// statement runs on its own, with its variables set first: the forms the generator writes parse,
// leave one value and raise no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "basic_fixture.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

namespace fs = std::filesystem;

// MENU( waits for keys; menu_function_test drives it.
const std::regex kTerminalKeyword(
    R"(\b(DBMS_[A-Z_]+\$?\(|GET_READER_[A-Z]+\$?\(?|READER_(SENDCMD|QUERY|SETFROMFILE)[A-Z_0-9]*\$?\(|DECODE\b|)"
    R"(TRIM_(LEFT|RIGHT)\$\(|[LU]CASE\$\(|HEX\$\(|OCT\$\(|SYSTEM_INFORMATION\$\(|FREE_MEMORY\(|DISK_USEDSIZE\(|)"
    R"(DEFINETEXTBLOCK_[A-Z]+\(|SETTEXTBLOCK\(|SWITCHTEXTBLOCK\(|GETTEXTBLOCKCUR_[XY]\(|DISPFONT_[A-Z_]+\(|)"
    R"(DATE\$|TIME\$|DAY_OF_WEEK|DEVICE_ID\$|GET_TARGET_MACHINE\$|TIMER\b[^(]|READ_COM\$\())");
const std::regex kVariable(R"(\b([A-Za-z_][A-Za-z0-9_]*[%$])(?!\())");
const std::set<std::string> kNotVariables{"DATE$", "TIME$", "DEVICE_ID$", "GET_TARGET_MACHINE$"};

class FixtureFormsTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        Flash_Init();
        Fat_ResetPool();
        ASSERT_EQ(Fat_MountAll(), 1);
        Disk_LoadCacheD();
        for (int volume = 0; volume < kFatVolumes; ++volume) ASSERT_EQ(Fat_FormatVolume(volume), 1);
    }
};

TEST_F(FixtureFormsTest, GeneratedLinesRunAlone)
{
    int lines = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(QV_SOURCE_DIR) / "tests" / "fixtures")) {
        if (entry.path().extension() != ".bas") continue;
        std::ifstream in(entry.path());
        std::set<std::string> seen;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!std::regex_search(line, kTerminalKeyword) || line.find("MENU(") != std::string::npos) continue;
            if (line.rfind("IF ", 0) == 0 || line.rfind("WHILE ", 0) == 0 || !seen.insert(line).second) continue;
            std::string program;
            for (std::sregex_iterator v(line.begin(), line.end(), kVariable), end; v != end; ++v) {
                const std::string name = (*v)[1];
                if (kNotVariables.count(name)) continue;
                program += name + (name.back() == '$' ? " = \"1\"\n" : " = 1\n");
            }
            program += line + "\n";
            const RunResult r = Run(program);
            EXPECT_EQ(r.error, 0) << entry.path().filename() << ": " << line << ": " << r.errorText;
            ++lines;
        }
    }
    EXPECT_GT(lines, 20);
}

}  // namespace
