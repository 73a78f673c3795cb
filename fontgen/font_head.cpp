// The font file header: sizes by kind and size, the header check, the byte pair, the file check.
#include "fontgen/font_head.h"

#include "fontgen/font_texts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace fontgen {

// Packs and unpacks the fixed-size font header and decides whether a whole file matches what its
// header describes. Kind and size index alone give the glyph cell, and that geometry gives both
// the glyph size a header must state and the exact length of the file. ParseFontFile ties these
// together: it reads the header, checks ranges, compares size and length, and only then hands out
// spans into the body. A refusal comes back as a HeadFault, which HeadFaultText words with the
// values of the same header.
FontGeometry GeometryFor(int kind, int sizeIndex)
{
    const bool large = sizeIndex == 1;
    FontGeometry g;
    g.glyphHeight = large ? 32 : 16;
    if (kind == 0) {
        g.glyphWidth = large ? 16 : 8;
    } else {
        g.glyphWidth = large ? 32 : 16;
    }
    g.glyphBytes = g.glyphWidth * ((g.glyphHeight + 7) / 8);
    g.halfGlyphBytes = kind == 2 ? g.glyphBytes / 2 : 0;
    return g;
}

// The first failing test wins, so a wrong signature hides whatever else is wrong. Fields are
// judged one at a time here; ParseFontFile adds the checks that relate them to each other and to
// the file's size.
int CheckHead(const FONTFILEHEAD& head)
{
    HeadFault fault = HeadFault::kNone;
    if (head.signature != QV_FONT_SIGNATURE) fault = HeadFault::kSignature;
    else if (head.version != QV_FONT_VERSION) fault = HeadFault::kVersion;
    else if (head.kind > 2) fault = HeadFault::kKind;
    else if (head.style > 3) fault = HeadFault::kStyle;
    else if (head.sizeIndex > 1) fault = HeadFault::kSizeIndex;
    else if (head.effects > 3) fault = HeadFault::kEffects;
    else if (head.indexFlag > 2) fault = HeadFault::kIndexFlag;
    return static_cast<int>(fault);
}

const char* HeadFaultField(HeadFault fault)
{
    switch (fault) {
    case HeadFault::kNone: return "";
    case HeadFault::kSignature: return "signature";
    case HeadFault::kVersion: return "version";
    case HeadFault::kKind: return "kind";
    case HeadFault::kStyle: return "style";
    case HeadFault::kSizeIndex: return "sizeIndex";
    case HeadFault::kEffects: return "effects";
    case HeadFault::kIndexFlag: return "indexFlag";
    case HeadFault::kGlyphSize: return "glyph size";
    case HeadFault::kLength: return "file length";
    }
    return "";
}

std::string HeadFaultText(HeadFault fault, const FONTFILEHEAD& head, size_t fileSize)
{
    char text[256] = {};
    switch (fault) {
    case HeadFault::kNone: return {};
    case HeadFault::kSignature:
    case HeadFault::kVersion:
        std::snprintf(text, sizeof text, kVersionRejectedFormat, static_cast<double>(head.version));
        break;
    case HeadFault::kKind:
        std::snprintf(text, sizeof text, kHeadFieldRejectedFormat, HeadFaultField(fault), head.kind);
        break;
    case HeadFault::kStyle:
        std::snprintf(text, sizeof text, kHeadFieldRejectedFormat, HeadFaultField(fault), head.style);
        break;
    case HeadFault::kSizeIndex:
        std::snprintf(text, sizeof text, kHeadFieldRejectedFormat, HeadFaultField(fault), head.sizeIndex);
        break;
    case HeadFault::kEffects:
        std::snprintf(text, sizeof text, kHeadFieldRejectedFormat, HeadFaultField(fault), head.effects);
        break;
    case HeadFault::kIndexFlag:
        std::snprintf(text, sizeof text, kHeadFieldRejectedFormat, HeadFaultField(fault), head.indexFlag);
        break;
    case HeadFault::kGlyphSize:
        std::snprintf(text, sizeof text, kGlyphSizeRejectedFormat, head.glyphWidth, head.glyphHeight);
        break;
    case HeadFault::kLength:
        std::snprintf(text, sizeof text, kFileLengthRejectedFormat, fileSize, ExpectedFileLength(head));
        break;
    }
    return text;
}

// Little-endian, field by field, so the bytes do not depend on the host.
std::array<std::uint8_t, QV_FONT_HEAD_SIZE> WriteFontHead(const FONTFILEHEAD& head)
{
    std::array<std::uint8_t, QV_FONT_HEAD_SIZE> b{};
    b[0] = head.signature;
    b[1] = head.version;
    b[2] = head.kind;
    b[3] = head.fontId;
    b[4] = static_cast<std::uint8_t>(head.charCount);
    b[5] = static_cast<std::uint8_t>(head.charCount >> 8);
    b[6] = head.glyphHeight;
    b[7] = head.glyphWidth;
    // Only the low 16 bits of the length are stored, low byte first: 3684 is 0x0E64 and becomes
    // 0x64, 0x0E. ParseFontFile does not rely on this field; it works the length out through
    // ExpectedFileLength.
    b[8] = static_cast<std::uint8_t>(head.fileLength);
    b[9] = static_cast<std::uint8_t>(head.fileLength >> 8);
    b[10] = head.indexFlag;
    // The offsets leave 32 bytes for the face name (11 to 42) and 20 for the description (47 to
    // 66); resizing either field moves every offset after it, here and in ReadFontHead.
    std::memcpy(&b[11], head.faceName, sizeof head.faceName);
    b[43] = head.charSet;
    b[44] = head.style;
    b[45] = head.sizeIndex;
    b[46] = head.effects;
    std::memcpy(&b[47], head.description, sizeof head.description);
    std::memcpy(&b[67], head.reserved, sizeof head.reserved);
    return b;
}

// Mirrors WriteFontHead offset by offset and judges nothing, so CheckHead has to run before the
// values are relied on.
FONTFILEHEAD ReadFontHead(std::span<const std::uint8_t, QV_FONT_HEAD_SIZE> b)
{
    FONTFILEHEAD head{};
    head.signature = b[0];
    head.version = b[1];
    head.kind = b[2];
    head.fontId = b[3];
    head.charCount = static_cast<std::uint16_t>(b[4] | (b[5] << 8));
    head.glyphHeight = b[6];
    head.glyphWidth = b[7];
    head.fileLength = static_cast<std::uint16_t>(b[8] | (b[9] << 8));
    head.indexFlag = b[10];
    std::memcpy(head.faceName, &b[11], sizeof head.faceName);
    head.charSet = b[43];
    head.style = b[44];
    head.sizeIndex = b[45];
    head.effects = b[46];
    std::memcpy(head.description, &b[47], sizeof head.description);
    std::memcpy(head.reserved, &b[67], sizeof head.reserved);
    return head;
}

// One-byte fonts carry 224 glyphs whatever charCount says; two-byte fonts carry charCount glyphs,
// and kind 2 adds 96 half-width ones. A small kind 2 font with 10 characters and an index needs
// 100 + 20 + 320 + 1536 = 1976 bytes.
size_t ExpectedFileLength(const FONTFILEHEAD& head)
{
    const FontGeometry g = GeometryFor(head.kind, head.sizeIndex);
    const size_t count = head.charCount;
    const size_t indexBytes = head.indexFlag != 0 ? 2 * count : 0;
    size_t glyphBytes = 0;
    if (head.kind == 0) {
        glyphBytes = static_cast<size_t>(kOneByteGlyphCount) * g.glyphBytes;
    } else {
        glyphBytes = count * g.glyphBytes;
        if (head.kind == 2) glyphBytes += static_cast<size_t>(kHalfGlyphCount) * g.halfGlyphBytes;
    }
    return QV_FONT_HEAD_SIZE + indexBytes + glyphBytes;
}

HeadFault ParseFontFile(std::span<const std::uint8_t> bytes, FontFileView& view)
{
    view = FontFileView{};
    if (bytes.size() < QV_FONT_HEAD_SIZE) {
        view.head.signature = bytes.empty() ? 0 : bytes[0];
        view.head.version = bytes.size() < 2 ? 0 : bytes[1];
        return HeadFault::kLength;
    }
    const FONTFILEHEAD head = ReadFontHead(bytes.first<QV_FONT_HEAD_SIZE>());
    // Stored before the checks, so a refused file still has the header that HeadFaultText needs,
    // while the geometry stays at its defaults and both spans stay empty.
    view.head = head;
    if (const int fault = CheckHead(head); fault != 0) return static_cast<HeadFault>(fault);

    const FontGeometry g = GeometryFor(head.kind, head.sizeIndex);
    if (head.glyphHeight != g.glyphHeight || head.glyphWidth != g.glyphWidth) return HeadFault::kGlyphSize;
    // A two-byte font without its index cannot be looked up.
    if (head.kind != 0 && head.indexFlag == 0) return HeadFault::kIndexFlag;
    // An exact match also refuses trailing bytes, and it is what keeps the two subspan calls below
    // within range.
    if (bytes.size() != ExpectedFileLength(head)) return HeadFault::kLength;

    // Must stay the same sum as in ExpectedFileLength, or the glyphs would start at the wrong
    // byte.
    const size_t indexBytes = head.indexFlag != 0 ? 2 * static_cast<size_t>(head.charCount) : 0;
    view.geometry = g;
    // Both spans point into the caller's bytes, which must outlive the view.
    view.index = bytes.subspan(QV_FONT_HEAD_SIZE, indexBytes);
    view.glyphs = bytes.subspan(QV_FONT_HEAD_SIZE + indexBytes);
    return HeadFault::kNone;
}

void CopyFaceName(std::span<char> dest, std::string_view face)
{
    if (dest.empty()) return;
    std::fill(dest.begin(), dest.end(), '\0');
    // find gives npos, the largest size_t, when the name holds no zero, so it then drops out of
    // the minimum. A 32-byte field takes at most 31 bytes of name.
    const size_t length = std::min({face.size(), dest.size() - 1, face.find('\0')});
    std::copy_n(face.data(), length, dest.data());
}

// Returns a view into the field, not a copy; a field filled to its last byte comes back whole.
std::string_view FaceNameOf(std::span<const char> field)
{
    const auto end = std::find(field.begin(), field.end(), '\0');
    return {field.data(), static_cast<size_t>(end - field.begin())};
}

}  // namespace fontgen
