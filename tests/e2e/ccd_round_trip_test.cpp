// The project's 1D reader settings reach the terminal: the generated reader block is run
// against the terminal's scan engine, and every CCD parameter must then hold the project's value.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "designer/generator/ccd_reader_block.h"
#include "designer/project/document.h"
#include "terminal/scan/ccd_command_string.h"
#include "terminal/scan/ccd_params.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/tests/scan_fixture.h"

namespace {

// --- The project side -------------------------------------------------------------------

// The record of each symbology group in the project's block.
const std::map<int, size_t> kProjectRecord = {
    {10, ccd::kCode11},     {11, ccd::kCode39},        {12, ccd::kCode93},      {13, ccd::kCode128},
    {14, ccd::kCodabar},    {15, ccd::kEAN8},          {16, ccd::kEAN13},       {17, ccd::kIndustrial25},
    {18, ccd::kInterleaved25}, {19, ccd::kStandard25}, {20, ccd::kMSIPlessey},  {21, ccd::kUKPlessey},
    {22, ccd::kTelepen},    {23, ccd::kUPCA},          {24, ccd::kUPCE},        {25, ccd::kMatrix25},
    {28, ccd::kChinaPost},  {29, ccd::kRSS14},         {30, ccd::kRSSLimited},  {31, ccd::kRSSExpanded},
    {32, ccd::kItalianPharmacode39},
};

// The Setup words and texts that the terminal's groups 5 to 8 take.
const std::map<std::pair<int, int>, size_t> kProjectSetup = {
    {{5, 2}, ccd::kSetupLED},           {{5, 3}, ccd::kSetupBuzzer},
    {{6, 1}, ccd::kSetupPreamble},      {{6, 2}, ccd::kSetupPostamble},
    {{6, 7}, ccd::kSetupIdPosition},    {{6, 8}, ccd::kSetupCodeId},
    {{6, 9}, ccd::kSetupCodeLength},    {{6, 10}, ccd::kSetupCodeName},
    {{6, 11}, ccd::kSetupConversion},   {{7, 4}, ccd::kSetupDoubleConfirm},
    {{7, 6}, ccd::kSetupMinCodeLength}, {{7, 7}, ccd::kSetupMaxCodeLength},
    {{7, 8}, ccd::kSetupInvertedImage}, {{8, 1}, ccd::kSetupPrefixChars},
    {{8, 2}, ccd::kSetupSuffixChars},   {{8, 3}, ccd::kSetupPreambleChars},
    {{8, 4}, ccd::kSetupPostambleChars},
};

constexpr int kScanModeGroup = 7;
constexpr int kScanModeParam = 1, kHoldTimeParam = 2;
constexpr BYTE kScanModeSent = 1;

size_t Width(const CCD_PARAM& entry)
{
    switch (entry.kind) {
    case CcdParamKind::kText: return kCcdTextSize;
    case CcdParamKind::kCodeId: return kCcdCodeIdSize;
    default: return 1;
    }
}

// Where the project keeps the value of a terminal parameter: a word (its low byte is sent)
// or a run of bytes. False for the parameters the project does not set.
bool ProjectPlace(const CCD_PARAM& entry, size_t& at, bool& isWord)
{
    isWord = entry.kind == CcdParamKind::kByte;
    if (entry.group >= 10) {
        const size_t record = kProjectRecord.at(entry.group);
        if (entry.kind == CcdParamKind::kCodeId) at = record + ccd::kCodeIdChars;
        else if (entry.kind == CcdParamKind::kAnyByte) at = record + 44 + (entry.param - 12);  // Code 128 characters
        else if (entry.param <= 7) at = record + 4 * (entry.param - 1);
        else at = record + ccd::kSpecific + 4 * (entry.param - 10);
        return true;
    }
    const auto found = kProjectSetup.find({entry.group, entry.param});
    if (found == kProjectSetup.end()) return false;
    at = found->second;
    return true;
}

// What the terminal must hold for a parameter after the project's block ran.
std::vector<BYTE> ExpectedBytes(const Reader1DSettings& project, const CCD_PARAM& entry)
{
    if (entry.group == kScanModeGroup && entry.param == kScanModeParam) return {kScanModeSent};
    size_t at = 0;
    bool isWord = false;
    if (!ProjectPlace(entry, at, isWord)) return {};
    if (isWord) return {static_cast<BYTE>(project.Word(at))};
    std::vector<BYTE> bytes(Width(entry), 0);
    for (size_t i = 0; i < bytes.size() && project.m_Bytes[at + i] != 0; ++i) bytes[i] = project.m_Bytes[at + i];
    return bytes;
}

// Puts a value other than the default into the project's field of a parameter.
void ChangeProjectValue(Reader1DSettings& project, const CCD_PARAM& entry)
{
    size_t at = 0;
    bool isWord = false;
    ASSERT_TRUE(ProjectPlace(entry, at, isWord));
    if (isWord) {
        const LONG now = project.Word(at);
        project.SetWord(at, now == entry.max ? entry.min : entry.max);
        return;
    }
    static const BYTE kText[] = {'P', 'r', 'e', '-', 0xC8, '\r', '\n', 'x', 'y', 'z', '1', '2'};
    static const BYTE kCodeId[] = {'Z', 0xC8};
    static const BYTE kCharacter[] = {0xC8};
    std::span<const BYTE> value = entry.kind == CcdParamKind::kText     ? std::span<const BYTE>(kText)
                                  : entry.kind == CcdParamKind::kCodeId ? std::span<const BYTE>(kCodeId)
                                                                        : std::span<const BYTE>(kCharacter);
    std::copy(value.begin(), value.end(), project.m_Bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

// --- The terminal side ------------------------------------------------------------------

std::vector<std::string> BlockLines(CDravikDoc& doc)
{
    CMemFile file;
    ProgramWriter out(file);
    CBuildOutputLines output;
    BuildContext ctx{doc, output};
    GenerateCcdReaderConfig(out, ctx);
    EXPECT_TRUE(output.Lines().empty());
    const std::string text(file.bytes().begin(), file.bytes().end());
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// The value of "" or CHR$(n)+CHR$(n)+...
std::string StringExpression(std::string_view expression)
{
    std::string value;
    if (expression == "\"\"") return value;
    while (!expression.empty()) {
        EXPECT_EQ(expression.substr(0, 5), "CHR$(");
        expression.remove_prefix(5);
        int code = 0;
        const auto [end, error] = std::from_chars(expression.data(), expression.data() + expression.size(), code);
        EXPECT_EQ(error, std::errc{});
        value += static_cast<char>(code);
        expression.remove_prefix(static_cast<size_t>(end - expression.data()) + 1);  // ")"
        if (!expression.empty() && expression.front() == '+') expression.remove_prefix(1);
    }
    return value;
}

// Does what the program's reader statements do with the block's lines, which come in five
// shapes only; the program's own run of them is the interpreter's journey.
void RunBlock(const std::vector<std::string>& lines)
{
    const std::string sendText = "Temp1%=READER_SENDCMD_S(\"";
    const std::string sendAffix = "Temp1%=READER_SENDCMD(8,";
    std::string temp;
    for (const std::string& line : lines) {
        if (line == "READER_CONFIG_START") {
            Scan_ConfigStart();
        } else if (line == "READER_CONFIG_END") {
            Scan_ConfigEnd();
        } else if (line.rfind(sendText, 0) == 0) {
            bas_reader_command(line.substr(sendText.size(), line.size() - sendText.size() - 2).c_str());
        } else if (line.rfind("Temp1$=", 0) == 0) {
            temp = StringExpression(std::string_view(line).substr(7));
        } else if (line.rfind(sendAffix, 0) == 0) {
            const int param = line[sendAffix.size()] - '0';
            EXPECT_EQ(Kernel_SCAN_SendCommand(8, param, temp.c_str()), 1) << line;
        } else {
            ADD_FAILURE() << "not a reader block line: " << line;
        }
    }
}

// The terminal's records as a program run sees them: the settings record in its edit copy.
class CcdRoundTrip : public ScanEngine {
protected:
    void SetUp() override
    {
        ScanEngine::SetUp();
        Bios_SelectCopy(1);
    }

    void RoundTrip(CDravikDoc& doc)
    {
        Ccd_SetDefaults();
        RunBlock(BlockLines(doc));
    }

    static std::vector<BYTE> TerminalBytes(const CCD_PARAM& entry)
    {
        const BYTE* bytes = Ccd_ParamBytes(entry, *Ccd_CurrentA(), *Ccd_CurrentB());
        return {bytes, bytes + Width(entry)};
    }

    static void ExpectProjectValues(const Reader1DSettings& project)
    {
        for (const CCD_PARAM& entry : Ccd_ParamTable()) {
            const std::vector<BYTE> expected = ExpectedBytes(project, entry);
            if (expected.empty()) continue;
            EXPECT_EQ(TerminalBytes(entry), expected) << "(" << int(entry.group) << ", " << int(entry.param) << ")";
        }
    }

    static CCD_WORK_COPY Records() { return {*Ccd_CurrentA(), *Ccd_CurrentB()}; }
};

bool SameRecords(const CCD_WORK_COPY& x, const CCD_WORK_COPY& y) { return std::memcmp(&x, &y, sizeof x) == 0; }

TEST_F(CcdRoundTrip, ANewProjectsSettingsArriveInEveryParameter)
{
    CDravikDoc doc;
    RoundTrip(doc);
    ExpectProjectValues(doc.m_Reader1D);
    EXPECT_EQ(Ccd_CurrentA()->general[97], Ccd_FactoryRecords().a.general[97]) << "the hold time is not sent";
    EXPECT_FALSE(Scan_IsConfigMode());
}

// One field at a time, so that a value landing in a neighbour's byte shows: all other bytes of
// both records must stay as a new project leaves them.
TEST_F(CcdRoundTrip, EachChangedFieldArrivesInItsOwnBytesOnly)
{
    CDravikDoc fresh;
    RoundTrip(fresh);
    const CCD_WORK_COPY baseline = Records();

    int checked = 0;
    for (const CCD_PARAM& entry : Ccd_ParamTable()) {
        size_t at = 0;
        bool isWord = false;
        if (!ProjectPlace(entry, at, isWord)) continue;
        SCOPED_TRACE(testing::Message() << "(" << int(entry.group) << ", " << int(entry.param) << ")");
        CDravikDoc doc;
        ChangeProjectValue(doc.m_Reader1D, entry);
        RoundTrip(doc);

        const std::vector<BYTE> expected = ExpectedBytes(doc.m_Reader1D, entry);
        EXPECT_EQ(TerminalBytes(entry), expected);
        EXPECT_NE(expected, ExpectedBytes(fresh.m_Reader1D, entry)) << "the test changes the value";
        CCD_WORK_COPY wanted = baseline;
        std::copy(expected.begin(), expected.end(), Ccd_ParamBytes(entry, wanted.a, wanted.b));
        EXPECT_TRUE(SameRecords(Records(), wanted));
        ++checked;
    }
    EXPECT_EQ(checked, static_cast<int>(Ccd_ParamTable().size()) - 2) << "all but the scan mode and hold time";
}

// Words the pages do not edit for a symbology, reserved words and the vibration time.
TEST_F(CcdRoundTrip, FieldsTheBlockDoesNotSendLeaveTheTerminalAsItWas)
{
    CDravikDoc fresh;
    RoundTrip(fresh);
    const CCD_WORK_COPY baseline = Records();

    CDravikDoc doc;
    Reader1DSettings& project = doc.m_Reader1D;
    for (size_t record : {ccd::kEAN8, ccd::kEAN13, ccd::kUPCA, ccd::kUPCE, ccd::kRSS14, ccd::kRSSLimited}) {
        project.SetWord(record + ccd::kMaxLength, 30);
        project.SetWord(record + ccd::kMinLength, 3);
    }
    for (size_t record : {ccd::kIndustrial25, ccd::kChinaPost, ccd::kRSS14, ccd::kRSSLimited, ccd::kRSSExpanded,
                          ccd::kItalianPharmacode39})
        project.SetWord(record + ccd::kChecksum, 2);
    for (auto it = kProjectRecord.begin(); it != kProjectRecord.end(); ++it) {
        const size_t record = it->second;
        const size_t next = std::next(it) == kProjectRecord.end() ? Reader1DSettings::kSize : std::next(it)->second;
        project.SetWord(record + 8, 5);                          // the reserved head word
        project.m_Bytes[record + ccd::kCodeIdChars + 2] = 'X';  // the byte after the code ID
        if (next - record > 32) project.SetWord(record + 32, 5);  // the word after the code ID
    }
    project.SetWord(ccd::kSetupVibrator, 50);
    project.SetWord(40, 5);  // the Setup record's reserved word
    RoundTrip(doc);
    EXPECT_TRUE(SameRecords(Records(), baseline));
}

TEST_F(CcdRoundTrip, OutsideEditModeTheBlockSavesTheSettings)
{
    Bios_SelectCopy(0);
    CDravikDoc doc;
    doc.m_Reader1D.SetWord(ccd::kCode39 + ccd::kMaxLength, 48);
    RoundTrip(doc);
    ExpectProjectValues(doc.m_Reader1D);
    EXPECT_EQ(Bios_FlashImage().ccdB.symbology[1].maxLength, 48);
}

}  // namespace
