// The font file header: byte layout, the header check, and the whole-file check.
#include "fontgen/font_head.h"
#include "fontgen/font_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace fontgen;

namespace {

// A small kind 1 header that passes CheckHead; fields not set here are 0. That includes
// fileLength, and ParseFontFile still accepts such files below, so it goes by the real size of the
// data and not by this field.
FONTFILEHEAD SmallTwoByteHead(std::uint16_t count)
{
    FONTFILEHEAD head{};
    head.signature = 0x46;
    head.version = 12;
    head.kind = 1;
    head.fontId = 16;
    head.charCount = count;
    head.glyphHeight = 16;
    head.glyphWidth = 16;
    head.indexFlag = 1;
    return head;
}

// The body is all zero bytes, which is enough here because these tests look at sizes and header
// fields, not at glyph contents.
std::vector<std::uint8_t> FileOf(const FONTFILEHEAD& head, size_t bodyBytes)
{
    const auto bytes = WriteFontHead(head);
    std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
    file.resize(file.size() + bodyBytes, 0);
    return file;
}

}  // namespace

TEST(FontHead, ReadsHandMadeBytes)
{
    std::uint8_t bytes[100] = {};
    // Two-byte fields are stored low byte first: 0x34, 0x12 at bytes 4 and 5 read as 0x1234, and
    // 0xCD, 0xAB at bytes 8 and 9 as 0xABCD. The face name begins at byte 11.
    const std::uint8_t start[] = {0x46, 12, 2, 17, 0x34, 0x12, 32, 32, 0xCD, 0xAB, 1, 'A', 'r', 'i', 'a', 'l'};
    std::memcpy(bytes, start, sizeof start);
    bytes[43] = 136;
    bytes[44] = 3;
    bytes[45] = 1;
    bytes[46] = 2;
    std::memcpy(bytes + 47, "12345678901234567890", 20);  // exactly 20: no terminating zero

    const FONTFILEHEAD head = ReadFontHead(std::span<const std::uint8_t, 100>(bytes, 100));
    EXPECT_EQ(head.kind, 2);
    EXPECT_EQ(head.fontId, 17);
    EXPECT_EQ(head.charCount, 0x1234);
    EXPECT_EQ(head.glyphHeight, 32);
    EXPECT_EQ(head.fileLength, 0xABCD);
    EXPECT_EQ(head.indexFlag, 1);
    EXPECT_EQ(FaceNameOf(head.faceName), "Arial");
    EXPECT_EQ(head.charSet, 136);
    EXPECT_EQ(head.style, 3);
    EXPECT_EQ(head.sizeIndex, 1);
    EXPECT_EQ(head.effects, 2);
    EXPECT_EQ(FaceNameOf(head.description), "12345678901234567890");
    // The header check passes although fileLength does not match what the other fields describe;
    // comparing sizes is left to ParseFontFile.
    EXPECT_EQ(CheckHead(head), 0);

    // Written back byte for byte, and the packed record is the same bytes on this host.
    const auto written = WriteFontHead(head);
    EXPECT_EQ(0, std::memcmp(written.data(), bytes, 100));
    // Holds only where the struct has no padding and the host stores the low byte first, so this
    // line would fail on another kind of host even if the reader and writer were correct.
    EXPECT_EQ(0, std::memcmp(&head, bytes, 100));
}

// Every case changes at most one field of a header that is otherwise valid, so the fault returned
// can come from that field alone. The limits show at their edges: style 3 passes and 4 does not,
// index flag 2 passes and 3 does not.
TEST(FontHead, CheckAcceptsAndRefusesByField)
{
    struct Case {
        const char* name;
        void (*change)(FONTFILEHEAD&);
        HeadFault expected;
    };
    const Case cases[] = {
        {"valid", [](FONTFILEHEAD&) {}, HeadFault::kNone},
        {"italic style passes", [](FONTFILEHEAD& h) { h.style = 2; }, HeadFault::kNone},
        {"bold italic passes", [](FONTFILEHEAD& h) { h.style = 3; }, HeadFault::kNone},
        {"index flag 2 passes", [](FONTFILEHEAD& h) { h.indexFlag = 2; }, HeadFault::kNone},
        {"signature", [](FONTFILEHEAD& h) { h.signature = 'G'; }, HeadFault::kSignature},
        {"version", [](FONTFILEHEAD& h) { h.version = 11; }, HeadFault::kVersion},
        {"kind 3", [](FONTFILEHEAD& h) { h.kind = 3; }, HeadFault::kKind},
        {"style 4", [](FONTFILEHEAD& h) { h.style = 4; }, HeadFault::kStyle},
        {"size index 2", [](FONTFILEHEAD& h) { h.sizeIndex = 2; }, HeadFault::kSizeIndex},
        {"effects 4", [](FONTFILEHEAD& h) { h.effects = 4; }, HeadFault::kEffects},
        {"index flag 3", [](FONTFILEHEAD& h) { h.indexFlag = 3; }, HeadFault::kIndexFlag},
    };
    for (const Case& c : cases) {
        FONTFILEHEAD head = SmallTwoByteHead(1);
        // CheckHead returns a plain int, with 0 for no fault, hence the cast of the expected
        // value.
        c.change(head);
        EXPECT_EQ(CheckHead(head), static_cast<int>(c.expected)) << c.name;
    }
}

TEST(FontHead, RefusalTextsNameTheField)
{
    FONTFILEHEAD head = SmallTwoByteHead(1);
    head.version = 11;
    EXPECT_EQ(HeadFaultText(HeadFault::kVersion, head), "此檔案版本為 11.00 無法進行編輯");
    head.version = 12;
    head.sizeIndex = 2;
    EXPECT_EQ(HeadFaultText(HeadFault::kSizeIndex, head), "Font file header: sizeIndex 2 is out of range.");
    head.sizeIndex = 0;
    // The last argument is the actual size. The described size comes from the header: 100 + 2 + 32
    // = 134 for one small two-byte character.
    EXPECT_EQ(HeadFaultText(HeadFault::kLength, head, 150),
              "Font file is 150 bytes long, but its header describes 134 bytes.");
}

TEST(FontFile, AcceptsExactLayouts)
{
    FontFileView view;
    // Kind 1, 3 characters: 100 + 6 + 3 x 32.
    std::vector<std::uint8_t> file = FileOf(SmallTwoByteHead(3), 6 + 96);
    ASSERT_EQ(ParseFontFile(file, view), HeadFault::kNone);
    EXPECT_EQ(view.index.size(), 6u);
    EXPECT_EQ(view.glyphs.size(), 96u);

    // Kind 2 without two-byte characters: an empty index, still flagged, and 96 half glyphs.
    FONTFILEHEAD kind2 = SmallTwoByteHead(0);
    kind2.kind = 2;
    file = FileOf(kind2, 96 * 16);
    // The size is 100 + 0 + 96 * 16 = 1636 bytes.
    ASSERT_EQ(ParseFontFile(file, view), HeadFault::kNone);
    EXPECT_TRUE(view.index.empty());

    // Large kind 0: 100 + 224 x 64 = 14,436 bytes.
    FONTFILEHEAD kind0{};
    kind0.signature = 0x46;
    kind0.version = 12;
    kind0.charCount = 224;
    kind0.sizeIndex = 1;
    kind0.glyphHeight = 32;
    kind0.glyphWidth = 16;
    // Kind and index flag are left at 0: a font without two-byte characters needs no index.
    file = FileOf(kind0, 224 * 64);
    EXPECT_EQ(file.size(), 14436u);
    EXPECT_EQ(ParseFontFile(file, view), HeadFault::kNone);
}

// Three characters need a body of 6 + 96 = 102 bytes, so 101 and 103 test the limit from both
// sides. The other cases keep a body of 102 and spoil one header field each.
TEST(FontFile, RefusesShortLongAndInconsistentFiles)
{
    FontFileView view;
    const FONTFILEHEAD good = SmallTwoByteHead(3);
    struct Case {
        const char* name;
        FONTFILEHEAD head;
        size_t body;
        HeadFault expected;
    };
    FONTFILEHEAD wideGlyphs = good;
    wideGlyphs.glyphWidth = 8;
    FONTFILEHEAD noIndex = good;
    noIndex.indexFlag = 0;
    // A count of 65535 would call for more than 2 million bytes. It must be refused by comparing
    // sizes, before any index or glyph is taken from the short body.
    FONTFILEHEAD hugeCount = good;
    hugeCount.charCount = 0xFFFF;
    FONTFILEHEAD badKind = good;
    badKind.kind = 7;
    const Case cases[] = {
        {"one byte short", good, 101, HeadFault::kLength},
        {"one byte long", good, 103, HeadFault::kLength},
        {"glyph width", wideGlyphs, 102, HeadFault::kGlyphSize},
        {"two-byte font without index", noIndex, 102, HeadFault::kIndexFlag},
        {"count beyond the body", hugeCount, 102, HeadFault::kLength},
        {"header field", badKind, 102, HeadFault::kKind},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseFontFile(FileOf(c.head, c.body), view), c.expected) << c.name;
        // A refused file must not leave glyphs in the view for a caller to use.
        EXPECT_TRUE(view.glyphs.empty()) << c.name;
    }
    // Three correct opening bytes are still no header: anything shorter than 100 bytes, down to an
    // empty file, is reported as a length fault.
    const std::vector<std::uint8_t> stub = {0x46, 12, 1};
    EXPECT_EQ(ParseFontFile(stub, view), HeadFault::kLength);
    EXPECT_EQ(ParseFontFile({}, view), HeadFault::kLength);
}

TEST(FontHead, FaceNamesAreCutToLeaveTheTerminator)
{
    char field[32];
    CopyFaceName(field, "A face name that is much longer than thirty-one characters");
    EXPECT_EQ(field[31], '\0');
    EXPECT_EQ(FaceNameOf(field), "A face name that is much longer");
    EXPECT_EQ(FaceNameOf(field).size(), 31u);
    // Reuses the field that holds the long name. Position 5 held the 'e' of "face" until now, so
    // the zero there shows that the shorter name is terminated and no rest of the old one follows
    // it.
    CopyFaceName(field, "Arial");
    EXPECT_EQ(FaceNameOf(field), "Arial");
    EXPECT_EQ(field[5], '\0');
    EXPECT_EQ(field[31], '\0');
}
