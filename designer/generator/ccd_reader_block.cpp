// Writes the 1D reader configuration block: config mode, the Setup commands, the four affix
// strings, the 21 symbology commands, end of config mode.
#include "designer/generator/ccd_reader_block.h"

#include "designer/generator/generator_messages.h"
#include "designer/project/document.h"

namespace {

// Writes the reader setup between its start and end lines: setup commands, affix strings, then
// symbology commands. Both command lists share one oversized list, which is reported after the
// block is complete, so an error does not cut the block short.
struct Affix {
    size_t offset;
    int parameter;  // of reader group 8
};
constexpr Affix kAffixes[] = {
    {ccd::kSetupPrefixChars, 1},
    {ccd::kSetupSuffixChars, 2},
    {ccd::kSetupPreambleChars, 3},
    {ccd::kSetupPostambleChars, 4},
};

// The text goes between quotes as it is, so it must contain no quote itself.
void sendCommand(ProgramWriter& out, const std::string& text)
{
    out.LineF("Temp1%%=READER_SENDCMD_S(\"%s\")", text.c_str());
}

}  // namespace

std::string CcdAffixExpression(std::span<const BYTE> field)
{
    std::string expression;
    for (BYTE byte : field) {
        // The first zero byte ends the affix, and a field without one is used in full. Bytes 13,
        // 10, 0 give CHR$(13)+CHR$(10).
        if (byte == 0) break;
        if (!expression.empty()) expression += '+';
        expression += "CHR$(" + std::to_string(byte) + ")";
    }
    // An empty affix is still sent, as an empty string literal, so the assignment to Temp1$ stays
    // valid.
    return expression.empty() ? "\"\"" : expression;
}

void GenerateCcdReaderConfig(ProgramWriter& out, BuildContext& ctx)
{
    const Reader1DSettings& settings = ctx.doc.m_Reader1D;
    std::vector<CcdOversizedValue> oversized;

    out.Line("READER_CONFIG_START");
    for (const std::string& text : CcdSetupCommandTexts(settings, oversized)) sendCommand(out, text);
    for (const Affix& affix : kAffixes) {
        out.LineF("Temp1$=%s", CcdAffixExpression(settings.Field(affix.offset, ccd::kSetupCharsWidth)).c_str());
        out.LineF("Temp1%%=READER_SENDCMD(8,%d,Temp1$)", affix.parameter);
    }
    for (const std::string& text : CcdSymbologyCommandTexts(settings, oversized)) sendCommand(out, text);
    out.Line("READER_CONFIG_END");

    for (const CcdOversizedValue& value : oversized)
        ctx.ErrorF(genmsg::kCcdValueTooLargeFormat, std::string(value.page).c_str(),
                   std::string(value.setting).c_str(), static_cast<unsigned>(value.value));
}
