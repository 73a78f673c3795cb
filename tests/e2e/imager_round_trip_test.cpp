// The project's 2D reader settings reach the terminal: every word goes from the project through
// its generated parameter line into the imager's settings record.
#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

#include "designer/generator/imager_reader_block.h"
#include "designer/project/document.h"
#include "terminal/basic/basic_glue.h"
#include "terminal/scan/tests/imager_fixture.h"

namespace {

std::vector<std::string> BlockLines(CDravikDoc& doc)
{
    CMemFile file;
    ProgramWriter out(file);
    CBuildOutputLines output;
    BuildContext ctx{doc, output};
    GenerateImagerReaderConfig(out, ctx);
    EXPECT_TRUE(output.Lines().empty());
    const std::string text(file.bytes().begin(), file.bytes().end());
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// What the program's statements do with the block's lines: READER_SENDCMD_2D reads the first
// five characters of the value as a signed decimal number and hands its bytes over, low byte first.
// The program's own run of them is the journey's.
void RunBlock(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        int group = 0, param = 0, consumed = 0;
        char value[16] = {};
        const bool isSend = std::sscanf(line.c_str(), "Temp1%%=READER_SENDCMD_2D(%d, %d, \"%15[-0-9]\")%n", &group,
                                        &param, value, &consumed) == 3 &&
                            consumed == static_cast<int>(line.size());
        if (line == "READER_CONFIG_START") {
            Scan_ConfigStart();
        } else if (line == "READER_CONFIG_END") {
            Scan_ConfigEnd();
        } else if (isSend) {
            const std::string text = std::string(value).substr(0, 5);
            const auto number = static_cast<std::uint32_t>(bas_parse_signed_decimal(text.c_str(), static_cast<int>(text.size())));
            char bytes[8] = {};
            for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(number >> (8 * i));
            Kernel_SCAN_SendCommand(group, param, bytes);
        } else {
            ADD_FAILURE() << "not a 2D reader block line: " << line;
        }
    }
}

// A value the terminal accepts for the parameter other than the one given.
std::int32_t OtherAcceptedValue(const IMAGER_PARAM& entry, std::int32_t now)
{
    for (int v = entry.high; v >= entry.low; --v)
        if (v != now && Imager_ValueAccepted(entry, v)) return v;
    ADD_FAILURE() << "no other value for (" << int(entry.group) << ", " << int(entry.param) << ")";
    return now;
}

// The imager record as a program run sees it: the settings record's edit copy, the simulator's
// engine on the channel.
class ImagerRoundTrip : public ImagerDriver {
protected:
    void SetUp() override
    {
        ImagerDriver::SetUp();
        engine.reset();
        Bios_SelectCopy(1);
        Imager_SetDefaults(0);
    }

    static IMAGER_SETTING RoundTrip(CDravikDoc& doc)
    {
        RunBlock(BlockLines(doc));
        EXPECT_EQ(Scan_IsConfigMode(), 0);
        return Record();
    }
};

TEST_F(ImagerRoundTrip, ANewProjectsSettingsArriveInEveryParameter)
{
    CDravikDoc doc;
    const IMAGER_SETTING record = RoundTrip(doc);
    for (size_t word = 0; word < Reader2DSettings::kWords; ++word) {
        const Reader2DAddress a = Reader2DAddresses()[word];
        const IMAGER_PARAM* entry = Imager_FindParam(a.group, a.parameter);
        ASSERT_NE(entry, nullptr) << a.group << ", " << a.parameter;
        EXPECT_EQ(Imager_Word(record, *entry), doc.m_Reader2D.Word(word))
            << "word " << word << " (" << a.group << ", " << a.parameter << ")";
    }
}

// Every word changed to another accepted value: each lands in its own field, and the record is
// otherwise as it was.
TEST_F(ImagerRoundTrip, EveryChangedWordArrivesInItsOwnFieldOnly)
{
    CDravikDoc doc;
    IMAGER_SETTING expected = Record();
    for (size_t word = 0; word < Reader2DSettings::kWords; ++word) {
        const Reader2DAddress a = Reader2DAddresses()[word];
        const IMAGER_PARAM& entry = *Imager_FindParam(a.group, a.parameter);
        const std::int32_t value = OtherAcceptedValue(entry, doc.m_Reader2D.Word(word));
        doc.m_Reader2D.SetWord(word, value);
        std::memcpy(reinterpret_cast<BYTE*>(&expected) + entry.offset, &value, 4);
    }
    const IMAGER_SETTING record = RoundTrip(doc);
    for (size_t word = 0; word < Reader2DSettings::kWords; ++word) {
        const Reader2DAddress a = Reader2DAddresses()[word];
        EXPECT_EQ(Imager_Word(record, *Imager_FindParam(a.group, a.parameter)), doc.m_Reader2D.Word(word))
            << "word " << word << " (" << a.group << ", " << a.parameter << ")";
    }
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
}

// Words a page could not show, read from a project file: sent as stored, refused by the terminal.
TEST_F(ImagerRoundTrip, ValuesOutsideTheListsAreRefusedAndLeaveTheSettingAsItWas)
{
    CDravikDoc doc;
    const IMAGER_SETTING before = Record();
    doc.m_Reader2D.SetWord(5, 5);     // trigger mode
    doc.m_Reader2D.SetWord(4, 100);   // scan timeout
    doc.m_Reader2D.SetWord(100, 5);   // OCR-B variant
    doc.m_Reader2D.SetWord(82, -2);   // user supplemental 1
    const IMAGER_SETTING record = RoundTrip(doc);
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
}

}  // namespace
