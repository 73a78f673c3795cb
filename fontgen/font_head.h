// The font file header: sizes by kind and size, the header check, the byte pair, and the
// whole-file check that every reader of a font file goes through.
#pragma once

#include "fontfile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace fontgen {

// Glyph geometry that follows from kind and size index.
struct FontGeometry {
    int glyphHeight = 16;
    int glyphWidth = 8;     // full glyph (two-byte glyph for kinds 1 and 2)
    int glyphBytes = 16;    // B = glyphWidth x ceil(glyphHeight / 8)
    int halfGlyphBytes = 0; // kind 2 only: B / 2
};
FontGeometry GeometryFor(int kind, int sizeIndex);

inline constexpr int kOneByteGlyphCount = 224;  // 0x20 to 0xFF
inline constexpr int kHalfGlyphCount = 96;      // 0x20 to 0x7F

// What the check refused; kNone when the header (or file) is accepted.
enum class HeadFault : int {
    kNone = 0,
    kSignature,
    kVersion,
    kKind,
    kStyle,
    kSizeIndex,
    kEffects,
    kIndexFlag,
    kGlyphSize,
    kLength,
};

// The generator's header check: 0 accepted, otherwise the HeadFault as a number.
int CheckHead(const FONTFILEHEAD& head);
const char* HeadFaultField(HeadFault fault);
// The message to show for a refused header or file: the version message for a signature or
// version mismatch, otherwise one naming the field. fileSize is used for kLength only.
std::string HeadFaultText(HeadFault fault, const FONTFILEHEAD& head, size_t fileSize = 0);

std::array<std::uint8_t, QV_FONT_HEAD_SIZE> WriteFontHead(const FONTFILEHEAD& head);
FONTFILEHEAD ReadFontHead(std::span<const std::uint8_t, QV_FONT_HEAD_SIZE> bytes);

// A checked view into a whole font file's bytes.
struct FontFileView {
    FONTFILEHEAD head;
    FontGeometry geometry;
    std::span<const std::uint8_t> index;   // 2 bytes per entry, empty without an index
    std::span<const std::uint8_t> glyphs;  // everything after the header and the index
};

// Length the header says the file has: 100 + index bytes + glyph bytes.
size_t ExpectedFileLength(const FONTFILEHEAD& head);

// Checks the header, the glyph size fields and the length before anything is read from the
// body; a refused file yields its fault and an empty view.
HeadFault ParseFontFile(std::span<const std::uint8_t> bytes, FontFileView& view);

// Copies a face name into a fixed field, cut to leave room for the terminating zero.
void CopyFaceName(std::span<char> dest, std::string_view face);
// A face name from a fixed field that may lack its terminating zero.
std::string_view FaceNameOf(std::span<const char> field);

}  // namespace fontgen
