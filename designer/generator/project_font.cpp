// Builds the project font through the font generator and lists the files to package.
#include "designer/generator/project_font.h"

#include "designer/generator/generator_messages.h"
#include "designer/generator/project_font_texts.h"
#include "designer/project/document.h"
#include "designer/project/work_folder.h"
#include "fontgen/font_files.h"
#include "fontgen/font_generator.h"
#include "fontgen/font_head.h"

#include <cstdio>
#include <string>

namespace {

// Output actions with m_nOutputSource 1 send a PC file.
constexpr DWORD kOutputSourceFile = 1;

std::span<const std::uint8_t> bytesOf(const std::string& text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The generator reports success; this also checks that the file it left is a whole font
// of the kind and size asked for, so a truncated or stale file never passes.
bool isBuiltFont(const std::string& path, const FONTFILEHEAD& asked)
{
    std::vector<std::uint8_t> bytes;
    fontgen::FontFileView view;
    if (!fontgen::ReadWholeFile(path, bytes) || fontgen::ParseFontFile(bytes, view) != fontgen::HeadFault::kNone)
        return false;
    return view.head.kind == asked.kind && view.head.sizeIndex == asked.sizeIndex &&
           view.head.fontId == asked.fontId;
}

void addOutputFiles(CDravikDoc& doc)
{
    for (const auto& form : doc.m_FormList) {
        if (form->m_nKind != ActionForm) continue;
        for (const CFormAction& action : form->m_Actions) {
            if (action.m_nKind == ActionOutput && action.m_nOutputSource == kOutputSourceFile)
                doc.m_PackageFiles.push_back(action.m_strOutputFile);
        }
    }
}

// Whether a Windows character set codes characters in two bytes: "2 Bytes" needs a face of
// one (Big5 or GBK on the terminal; the other East Asian sets are let through).
bool holdsTwoByteCharacters(BYTE charSet)
{
    switch (charSet) {
    case 128: case 129: case 130: case 134: case 136: return true;  // Japanese, Korean, GBK, Big5
    default: return false;
    }
}

}  // namespace

std::array<std::uint8_t, QV_FONT_HEAD_SIZE> ProjectFontHead(const CDravikDoc& doc, DWORD sizeIndex)
{
    FONTFILEHEAD head{};
    head.signature = QV_FONT_SIGNATURE;
    head.version = QV_FONT_VERSION;
    head.kind = static_cast<std::uint8_t>(doc.m_nCharWidth == 0 ? 0 : doc.m_nCharWidth + 1);
    head.fontId = kProjectFontId;
    head.charCount = fontgen::kOneByteGlyphCount;
    head.indexFlag = static_cast<std::uint8_t>(doc.m_nCharWidth & 0xFF);
    fontgen::CopyFaceName(head.faceName, doc.m_strFontFace.view());
    head.charSet = doc.m_nFontCharSet;
    head.sizeIndex = static_cast<std::uint8_t>(sizeIndex & 0xFF);
    return fontgen::WriteFontHead(head);
}

void BuildProjectFont(BuildContext& ctx)
{
    CDravikDoc& doc = ctx.doc;
    const std::string folder = WorkFolder();
    const std::string textPath = folder + "/" + kProjectTextFileName;
    const std::string fontPath = folder + "/" + kProjectFontFileName;
    const auto head = ProjectFontHead(doc, ctx.bigFont);

    // Until the generator replaces it, the font file is its header alone.
    fontgen::WriteWholeFile(fontPath, head);
    doc.m_PackageFiles.push_back(CString(fontPath));
    addOutputFiles(doc);

    // A single-byte face would render each two-byte text as a pair of Western glyphs.
    if (doc.m_nCharWidth != 0 && !holdsTwoByteCharacters(doc.m_nFontCharSet)) {
        ctx.ErrorF(genmsg::kFontNotTwoByteFormat, PrintableText(doc.m_strFontFace).GetString());
        return;
    }

    // The generator appends its own work file's name to the folder as given: with the
    // separator it stays inside the work folder.
    fontgen::FontGenerator generator(FONTINFO{}, nullptr, CString(textPath), CString(folder + "/"));
    // Failures are reported below as one error line of the build, not as message boxes.
    generator.onMessage = [](int, const std::string&) {};

    const bool textsWritten = fontgen::WriteWholeFile(textPath, bytesOf(GatherProjectTexts(doc)));
    generator.SetSourceDataFile(CString(textPath));
    const int made = generator.ModifyFont(head, CString(fontPath), 1);
    std::remove(textPath.c_str());

    if (!textsWritten) {
        ctx.ErrorF(genmsg::kFontTextsFailedFormat, PrintableText(CString(textPath)).GetString());
    } else if (made != 1 || !isBuiltFont(fontPath, fontgen::ReadFontHead(head))) {
        ctx.ErrorF(genmsg::kFontFailedFormat, PrintableText(CString(fontPath)).GetString());
    }
}
