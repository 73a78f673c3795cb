// Word access and the reset defaults of the two reader settings blocks.
#include "designer/project/reader_settings.h"

#include <cstring>
#include <string_view>
#include <utility>

namespace reader_detail {

// Reads and writes 32-bit words in the raw byte blocks that hold the reader settings, and builds
// the default content of both blocks. Each Defaults starts from zeroed bytes and stores table
// values through StoreWord, so the tables list little besides what differs from 0. The byte order
// is fixed here rather than taken from the machine.
LONG LoadWord(std::span<const BYTE> block, size_t byteOffset)
{
    std::uint32_t bits = 0;
    // The lowest byte comes first: bytes 01 02 00 00 give 0x0201, or 513. The caller must leave
    // four bytes from byteOffset within the block, as no range is checked.
    for (size_t i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(block[byteOffset + i]) << (8 * i);
    return static_cast<LONG>(bits);
}

void StoreWord(std::span<BYTE> block, size_t byteOffset, LONG value)
{
    // Shifting the unsigned form gives the plain bit pattern, so -1 is stored as four FF bytes and
    // LoadWord returns -1 again.
    auto bits = static_cast<std::uint32_t>(value);
    for (size_t i = 0; i < 4; ++i) block[byteOffset + i] = static_cast<BYTE>(bits >> (8 * i));
}

}  // namespace reader_detail

namespace {

struct SymbologyDefault {
    // Byte offset of the symbology's record within the 1D block; the field offsets such as
    // ccd::kRead are added to it.
    size_t offset;
    LONG read;
    LONG checksum;
    LONG maxLength;
    LONG minLength;
    // One or two characters, copied by length without a terminator.
    std::string_view codeId;
};

// Only the values that differ from 0.
constexpr SymbologyDefault kSymbologyDefaults[] = {
    {ccd::kCode11, 0, 1, 0, 0, "O"},         {ccd::kCode39, 1, 0, 0, 1, "*"},
    {ccd::kCode93, 0, 1, 0, 0, "&"},         {ccd::kCode128, 1, 1, 0, 1, "#"},
    {ccd::kCodabar, 0, 0, 0, 0, "%"},        {ccd::kEAN8, 1, 1, 0, 0, "FF"},
    {ccd::kEAN13, 1, 1, 0, 0, "F"},          {ccd::kIndustrial25, 0, 0, 0, 0, "i"},
    {ccd::kInterleaved25, 1, 0, 0, 0, "i"},  {ccd::kStandard25, 0, 0, 0, 0, "i"},
    {ccd::kMSIPlessey, 0, 0, 0, 0, "@"},     {ccd::kUKPlessey, 0, 1, 0, 0, "@"},
    {ccd::kTelepen, 0, 0, 0, 0, "S"},        {ccd::kUPCA, 1, 1, 0, 0, "A"},
    {ccd::kUPCE, 1, 1, 0, 0, "E"},           {ccd::kMatrix25, 0, 0, 0, 0, "B"},
    {ccd::kChinaPost, 0, 0, 11, 11, "t"},    {ccd::kRSS14, 0, 0, 0, 0, "R4"},
    {ccd::kRSSLimited, 0, 0, 0, 0, "RL"},    {ccd::kRSSExpanded, 0, 0, 99, 1, "RX"},
    {ccd::kItalianPharmacode39, 0, 0, 12, 9, "p"},
};

// Word index and value of every 2D word whose default is not 0.
constexpr std::pair<size_t, LONG> k2DDefaults[] = {
    {0, 1},   {1, 1},   {2, 1},   {4, 99},  {7, 6},   {9, 10},  {10, 1},  {11, 2},  {16, 4},   {17, 55},
    {18, 1},  {21, 2},  {22, 55}, {28, 4},  {29, 55}, {30, 1},  {33, 1},  {34, 1},  {36, 1},   {37, 10},
    {39, 5},  {40, 55}, {43, 1},  {45, 1},  {46, 1},  {49, 14}, {55, 4},  {56, 55}, {57, 1},   {58, 1},
    {59, 1},  {60, 1},  {61, 1},  {62, 1},  {65, 1},  {67, 1},  {68, 1},  {72, 14}, {74, 1},   {81, 10},
    {82, -1}, {83, -1}, {84, 1},  {85, 1},  {87, 1},  {89, 1},  {90, 1},  {93, 1},  {95, 1},   {97, 1},
    {102, 1}, {103, 3}, {104, 100}, {105, 50}, {108, 12}, {111, 1}, {115, 3}, {117, 1}, {118, 1}, {119, 1},
    {120, 1}, {121, 1}, {127, 1}, {129, 1}, {130, 1}, {131, 1}, {132, 6},
};

}  // namespace

std::array<BYTE, Reader1DSettings::kSize> Reader1DSettings::Defaults()
{
    // The braces zero the whole block, so settings not stored below are 0.
    std::array<BYTE, kSize> bytes{};
    using reader_detail::StoreWord;
    StoreWord(bytes, ccd::kSetup + ccd::kSetupLED, 1);
    StoreWord(bytes, ccd::kSetup + ccd::kSetupBuzzer, 1);
    StoreWord(bytes, ccd::kSetup + ccd::kSetupVibrator, 5);
    StoreWord(bytes, ccd::kSetup + ccd::kSetupMinCodeLength, 4);
    StoreWord(bytes, ccd::kSetup + ccd::kSetupMaxCodeLength, 99);
    for (const auto& record : kSymbologyDefaults) {
        StoreWord(bytes, record.offset + ccd::kRead, record.read);
        StoreWord(bytes, record.offset + ccd::kChecksum, record.checksum);
        StoreWord(bytes, record.offset + ccd::kMaxLength, record.maxLength);
        StoreWord(bytes, record.offset + ccd::kMinLength, record.minLength);
        // Only the characters present are written: "FF" fills two bytes, while "F" leaves the next
        // one as it was.
        std::memcpy(bytes.data() + record.offset + ccd::kCodeIdChars, record.codeId.data(), record.codeId.size());
    }
    // Code 128: UCC/EAN 128 ID "#" and concatenation code GS; UPCA truncates the leading zero.
    bytes[ccd::kCode128 + 44] = '#';
    bytes[ccd::kCode128 + 45] = 0x1D;
    // These extra fields lie inside symbology records but have no column in the table, so they are
    // set by their offset from the record's start.
    StoreWord(bytes, ccd::kUPCA + 40, 1);
    return bytes;
}

std::array<BYTE, Reader2DSettings::kSize> Reader2DSettings::Defaults()
{
    std::array<BYTE, kSize> bytes{};
    // The table holds word indexes, hence the factor 4: the entry {17, 55} writes 55 at byte 68.
    // The last entry, word 132, needs a block of at least 532 bytes.
    for (auto [index, value] : k2DDefaults) reader_detail::StoreWord(bytes, index * 4, value);
    return bytes;
}
