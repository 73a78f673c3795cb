// Every line of the designer's generated programs that uses a terminal function or a database
// statement runs on its own, with its variables set first: the forms the generator writes parse,
// leave one value and raise no error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "basic_fixture.h"
#include "terminal/kernel/storage/flash.h"
#include "terminal/kernel/storage/volumes.h"

namespace {

namespace fs = std::filesystem;

// The keywords of this family as the generator writes them; MENU( waits for keys and is driven
// by menu_function_test.
constexpr std::string_view kTerminalKeywords[] = {
    "DBMS_", "GET_READER_", "READER_SENDCMD", "READER_QUERY", "READER_SETFROMFILE(", "DECODE", "TRIM_LEFT$(",
    "TRIM_RIGHT$(", "LCASE$(", "UCASE$(", "HEX$(", "OCT$(", "SYSTEM_INFORMATION$(", "FREE_MEMORY(",
    "DISK_USEDSIZE(", "DEFINETEXTBLOCK_", "SETTEXTBLOCK(", "SWITCHTEXTBLOCK(", "GETTEXTBLOCKCUR_", "DISPFONT_",
    "DATE$", "TIME$", "DAY_OF_WEEK", "DEVICE_ID$", "GET_TARGET_MACHINE$", "READ_COM$(", "XFREEHEAP", "_SIZE",
};
const std::set<std::string> kNotVariables{"DATE$", "TIME$", "DEVICE_ID$", "GET_TARGET_MACHINE$"};

bool UsesTerminalKeyword(const std::string& line)
{
    for (std::string_view k : kTerminalKeywords)
        if (line.find(k) != std::string::npos) return true;
    return false;
}

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Names ending in % or $ that are not followed by "(" and lie outside string constants.
std::vector<std::string> Variables(const std::string& line)
{
    std::vector<std::string> names;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (quoted || !NameChar(line[i]) || (i > 0 && NameChar(line[i - 1]))) continue;
        size_t end = i;
        while (end < line.size() && NameChar(line[end])) ++end;
        if (end < line.size() && (line[end] == '%' || line[end] == '$') && (end + 1 >= line.size() || line[end + 1] != '(') &&
            !std::isdigit(static_cast<unsigned char>(line[i])))
            names.push_back(line.substr(i, end + 1 - i));
        i = end;
    }
    return names;
}

class FixtureFormsTest : public BasicTest {
protected:
    void SetUp() override
    {
        BasicTest::SetUp();
        FormatVolumes();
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
            if (!UsesTerminalKeyword(line) || line.find("MENU(") != std::string::npos) continue;
            if (line.rfind("IF ", 0) == 0 || line.rfind("WHILE ", 0) == 0 || !seen.insert(line).second) continue;
            std::string program;
            for (const std::string& name : Variables(line)) {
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
