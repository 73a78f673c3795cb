// Build-time tool: renders the terminal's three built-in fonts with FreeType and writes them as
// constant font file images into one C++ source file.
//
//   make_builtin_fonts <tc-chars.txt> <sc-chars.txt> <work-folder> <out.cpp>
//
// English: a one-byte 8 x 16 font of 0x20..0xFF (CP1252) from Liberation Mono. Traditional and
// Simplified Chinese: one-byte plus two-byte 16 x 16 fonts holding the characters of the two
// UTF-8 lists (converted to Big5 and GBK) from AR PL UMing. Their 96 half-width glyphs are the
// English font's, so Latin text looks the same in every language.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "fontfile.h"
#include "fontgen/font_files.h"
#include "fontgen/font_generator.h"
#include "fontgen/font_head.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kEnglishFace = "Liberation Mono";
constexpr const char* kBig5Face = "AR PL UMing TW";
constexpr const char* kGbkFace = "AR PL UMing CN";
constexpr int kBig5CharSet = 136;
constexpr int kGbkCharSet = 134;

[[noreturn]] void Fail(const std::string& why)
{
    std::cerr << "make_builtin_fonts: " << why << "\n";
    std::exit(1);
}

// The characters of a list file: every non-blank character outside comment lines.
std::string ReadCharacterList(const std::string& path)
{
    std::ifstream in(path);
    if (!in) Fail("cannot read " + path);
    std::string text;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] == '#') continue;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r') text.push_back(c);
    }
    return text;
}

std::string Convert(const std::string& utf8, const char* codePage)
{
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) Fail(std::string("iconv lacks ") + codePage);
    std::string out(utf8.size() * 2 + 4, '\0');
    char* in = const_cast<char*>(utf8.data());
    size_t inLeft = utf8.size();
    char* to = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) Fail(std::string("a listed character has no ") + codePage + " code");
    out.resize(out.size() - outLeft);
    return out;
}

Bytes Generate(const std::string& folder, const FONTINFO& info, const std::string& sourceFile, const char* name)
{
    fontgen::FontGenerator generator(info, nullptr, CString(sourceFile), CString(folder));
    generator.onMessage = [name](int, const std::string& text) { Fail(std::string(name) + ": " + text); };
    generator.fontId = 16;
    generator.description = CString(std::string(name));
    generator.renderFont.lfCharSet = info.charSet;
    generator.renderFont.lfHeight = info.kind == 0 ? 16 : -16;
    fontgen::CopyFaceName(generator.renderFont.lfFaceName, info.faceName);
    if (info.kind != 0 && generator.GetData() == 0) Fail(std::string(name) + ": no two-byte characters");
    if (generator.FileSave(CString(std::string(name))) != fontgen::FontGenerator::kSaved) Fail(name);
    Bytes bytes;
    if (!fontgen::ReadWholeFile(generator.tempFile.str(), bytes)) Fail("cannot read back " + generator.tempFile.str());
    std::remove(generator.tempFile.GetString());
    fontgen::FontFileView view;
    if (fontgen::ParseFontFile(bytes, view) != fontgen::HeadFault::kNone) Fail(std::string(name) + ": bad font made");
    return bytes;
}

FONTINFO Info(int kind, int charSet, const char* face)
{
    FONTINFO info{};
    info.kind = kind;
    info.charSet = static_cast<std::uint8_t>(charSet);
    fontgen::CopyFaceName(info.faceName, face);
    return info;
}

// Puts the English glyphs of 0x20..0x7F in place of a kind 2 font's half-width glyphs.
void TakeEnglishHalfWidth(Bytes& font, const Bytes& english)
{
    constexpr size_t kHalf = 16;  // 8 x 16 glyph bytes
    const size_t halfStart = font.size() - fontgen::kHalfGlyphCount * kHalf;
    for (size_t i = 0; i < fontgen::kHalfGlyphCount * kHalf; ++i) font[halfStart + i] = english[QV_FONT_HEAD_SIZE + i];
}

Bytes MakeTwoByteFont(const std::string& folder, const std::string& list, const char* codePage, int charSet,
                      const char* face, const char* name, const Bytes& english)
{
    const std::string source = folder + name + ".txt";
    const std::string text = Convert(ReadCharacterList(list), codePage);
    if (!fontgen::WriteWholeFile(source, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        Fail("cannot write " + source);
    Bytes font = Generate(folder, Info(2, charSet, face), source, name);
    std::remove(source.c_str());
    TakeEnglishHalfWidth(font, english);
    return font;
}

void WriteArray(std::ostream& out, const char* name, const Bytes& bytes)
{
    out << "constexpr unsigned char " << name << "[" << bytes.size() << "] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i % 20 == 0) out << "\n   ";
        out << ' ' << static_cast<int>(bytes[i]) << ',';
    }
    out << "\n};\n\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) Fail("usage: make_builtin_fonts <tc-chars.txt> <sc-chars.txt> <work-folder> <out.cpp>");
    const std::string folder = std::string(argv[3]) + "/";

    const Bytes english = Generate(folder, Info(0, 0, kEnglishFace), "", "English");
    const Bytes big5 = MakeTwoByteFont(folder, argv[1], "BIG5", kBig5CharSet, kBig5Face, "Big5", english);
    const Bytes gbk = MakeTwoByteFont(folder, argv[2], "GBK", kGbkCharSet, kGbkFace, "GBK", english);

    std::ostringstream out;
    out << "// Generated at build time by make_builtin_fonts from " << kEnglishFace << ", " << kBig5Face << " and "
        << kGbkFace << ". Do not edit.\n"
        << "#include \"terminal/kernel/display/builtin_fonts.h\"\n\nnamespace {\n\n";
    WriteArray(out, "kEnglish", english);
    WriteArray(out, "kBig5", big5);
    WriteArray(out, "kGbk", gbk);
    out << "}  // namespace\n\n"
        << "std::span<const BYTE> BuiltinFont_English() { return kEnglish; }\n"
        << "std::span<const BYTE> BuiltinFont_Big5() { return kBig5; }\n"
        << "std::span<const BYTE> BuiltinFont_Gbk() { return kGbk; }\n";
    const std::string text = out.str();
    if (!fontgen::WriteWholeFile(argv[4], {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        Fail(std::string("cannot write ") + argv[4]);
    return 0;
}
