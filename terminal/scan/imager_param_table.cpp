// The imager's (group, parameter) table: record offset, accepted values, factory value and the
// parameter bytes the engine knows the setting by.
#include <algorithm>
#include <array>

#include "terminal/scan/imager_params.h"

namespace {

struct Check {
    ImagerValueKind kind;
    int low;
    int high;
    std::uint32_t allowed;
};
constexpr Check Range(int low, int high) { return {ImagerValueKind::kRange, low, high, 0}; }
constexpr Check Set(std::uint32_t allowed) { return {ImagerValueKind::kSet, 0, 31, allowed}; }
constexpr Check Wide() { return {ImagerValueKind::kWide, -1, 999, 0}; }
constexpr Check Text() { return {ImagerValueKind::kText, 0, kImagerTextMax, 0}; }

struct Row {
    int group;
    int param;
    int offset;
    Check check;
    int factory;
    int packet;
    BYTE ssi[3];
    int ssiCount;
};

// Group, parameter, offset, values, factory, packet, parameter bytes (the OCR read (58, 1) is
// sent as four entries of its own).
constexpr Row kRows[] = {
    {5, 2, 4, Range(0, 1), 1, 0, {}, 0},  // LED
    {5, 3, 8, Range(0, 1), 1, 0, {}, 0},  // Beep
    {5, 4, 12, Range(0, 1), 1, 0, {}, 0},  // Vibrator
    {6, 1, 20, Range(0, 1), 1, 0, {}, 0},  // Tran. Preamble
    {6, 2, 24, Range(0, 1), 1, 0, {}, 0},  // Tran. Postamble
    {6, 7, 28, Range(0, 1), 0, 0, {}, 0},  // Code ID position
    {6, 8, 32, Range(0, 2), 0, 1, {0x2D}, 1},  // Tran. Code ID
    {6, 9, 36, Range(0, 1), 0, 0, {}, 0},  // Tran. Code len.
    {6, 10, 40, Range(0, 1), 0, 0, {}, 0},  // Tran. Code name
    {7, 17, 80, Range(5, 99), 99, 1, {0x88}, 1},  // Scan Timeout (tenths of a second)
    {7, 20, 84, Set(0x281), 0, 1, {0x8A}, 1},  // Trigger Mode
    {7, 21, 88, Set(0x5), 0, 1, {0xF0, 0x92}, 2},  // Picklist Mode
    {7, 22, 92, Range(5, 99), 6, 1, {0x89}, 1},  // Same code Timeout (tenths of a second)
    {7, 23, 96, Set(0x9), 0, 1, {0xF1, 0xCC}, 2},  // Scan screen mode
    {7, 24, 100, Range(0, 1), 0, 0, {}, 0},  // no screen
    {7, 25, 104, Range(1, 10), 1, 0, {}, 0},  // no screen
    {7, 26, 108, Range(0, 1), 1, 0, {}, 0},  // no screen
    {7, 27, 112, Range(1, 10), 10, 1, {0xF1, 0x9D}, 2},  // Illumination lv.
    {7, 28, 116, Range(0, 1), 1, 1, {0xF0, 0x2A}, 2},  // Illumination
    {7, 29, 120, Set(0x5), 2, 1, {0xF0, 0x32}, 2},  // Aiming Pattern
    {7, 30, 124, Range(0, 1), 1, 0, {}, 0},  // no screen
    {7, 31, 128, Range(0, 1), 1, 0, {}, 0},  // no screen
    {7, 32, 132, Range(0, 2), 0, 1, {0xF1, 0x4A}, 2},  // Inverse 1D
    {8, 3, 48, Text(), 0, 0, {}, 0},  // Preamble text
    {8, 4, 64, Text(), 0, 0, {}, 0},  // Postamble text
    {10, 1, 136, Range(0, 1), 0, 1, {0x0A}, 1},  // Read
    {10, 2, 140, Range(0, 2), 0, 1, {0x34}, 1},  // Check Digit Veri.
    {10, 3, 144, Range(0, 1), 0, 1, {0x2F}, 1},  // Tran. Check Digit
    {10, 4, 148, Range(0, 55), 4, 1, {0x1C}, 1},  // Length 1
    {10, 5, 152, Range(0, 55), 55, 1, {0x1D}, 1},  // Length 2
    {11, 1, 156, Range(0, 1), 1, 1, {0x00}, 1},  // Read
    {11, 2, 160, Range(0, 1), 0, 1, {0x30}, 1},  // Check Digit Veri.
    {11, 3, 164, Range(0, 1), 0, 1, {0x2B}, 1},  // Tran. Check Digit
    {11, 4, 168, Range(0, 55), 2, 1, {0x12}, 1},  // Length 1
    {11, 5, 172, Range(0, 55), 55, 1, {0x13}, 1},  // Length 2
    {11, 10, 176, Range(0, 1), 0, 1, {0x11}, 1},  // Full ASCII
    {11, 19, 180, Range(0, 1), 0, 1, {0xE7}, 1},  // Code 32 Prefix
    {11, 20, 184, Range(0, 1), 0, 1, {0x0D}, 1},  // Trioptic Code 39
    {11, 21, 188, Range(0, 1), 0, 1, {0x56}, 1},  // Convert Code 32
    {12, 1, 192, Range(0, 1), 0, 1, {0x09}, 1},  // Read
    {12, 4, 196, Range(0, 55), 4, 1, {0x1A}, 1},  // Length 1
    {12, 5, 200, Range(0, 55), 55, 1, {0x1B}, 1},  // Length 2
    {13, 1, 204, Range(0, 1), 1, 1, {0x08}, 1},  // Read
    {13, 4, 208, Range(0, 55), 0, 1, {0xD1}, 1},  // Length 1
    {13, 5, 212, Range(0, 55), 0, 1, {0xD2}, 1},  // Length 2
    {13, 14, 216, Range(0, 1), 1, 1, {0x54}, 1},  // ISBT128
    {13, 15, 220, Range(0, 1), 1, 1, {0x0E}, 1},  // GS1-128
    {13, 19, 224, Range(0, 2), 0, 1, {0xF1, 0x41}, 2},  // ISBT Concat.
    {13, 20, 228, Range(0, 1), 1, 1, {0xF1, 0x42}, 2},  // Check ISBT Table
    {13, 21, 232, Range(2, 20), 10, 1, {0xDF}, 1},  // ISBT Concat. Red.
    {14, 1, 236, Range(0, 1), 0, 1, {0x07}, 1},  // Read
    {14, 4, 240, Range(0, 55), 5, 1, {0x18}, 1},  // Length 1
    {14, 5, 244, Range(0, 55), 55, 1, {0x19}, 1},  // Length 2
    {14, 14, 248, Range(0, 1), 0, 1, {0x36}, 1},  // CLSI Editing
    {14, 15, 252, Range(0, 1), 0, 1, {0x37}, 1},  // NOTIS Editing
    {15, 1, 256, Range(0, 1), 1, 1, {0x04}, 1},  // Read
    {15, 20, 260, Range(0, 1), 0, 1, {0x27}, 1},  // Zero Extend
    {16, 1, 264, Range(0, 1), 1, 1, {0x03}, 1},  // EAN 13/JAN 13
    {18, 1, 268, Range(0, 1), 1, 1, {0x06}, 1},  // Read
    {18, 2, 272, Range(0, 2), 0, 1, {0x31}, 1},  // Check Digit Veri.
    {18, 3, 276, Range(0, 1), 0, 1, {0x2C}, 1},  // Tran. Check Digit
    {18, 4, 280, Range(0, 55), 14, 1, {0x16}, 1},  // Length 1
    {18, 5, 284, Range(0, 55), 0, 1, {0x17}, 1},  // Length 2
    {18, 9, 288, Range(0, 1), 0, 1, {0x52}, 1},  // Convert to EAN 13
    {20, 1, 292, Range(0, 1), 0, 1, {0x0B}, 1},  // Read
    {20, 2, 296, Range(0, 1), 0, 1, {0x32}, 1},  // Check Digits
    {20, 3, 300, Range(0, 1), 0, 1, {0x2E}, 1},  // Tran. Check Digit
    {20, 4, 304, Range(0, 55), 4, 1, {0x1E}, 1},  // Length 1
    {20, 5, 308, Range(0, 55), 55, 1, {0x1F}, 1},  // Length 2
    {20, 9, 312, Range(0, 1), 1, 1, {0x33}, 1},  // Chksum Algorithm
    {23, 1, 316, Range(0, 1), 1, 1, {0x01}, 1},  // Read
    {23, 3, 320, Range(0, 1), 1, 1, {0x28}, 1},  // Tran. Check Digit
    {23, 20, 324, Range(0, 2), 1, 1, {0x22}, 1},  // UPCA Preamble
    {24, 1, 328, Range(0, 1), 1, 1, {0x02}, 1},  // Read
    {24, 3, 332, Range(0, 1), 1, 1, {0x29}, 1},  // Tran. Check Digit
    {24, 13, 336, Range(0, 1), 0, 1, {0x0C}, 1},  // UPCE1
    {24, 14, 340, Range(0, 1), 0, 1, {0x25}, 1},  // UPCE to UPCA
    {24, 20, 344, Range(0, 1), 1, 1, {0x2A}, 1},  // UPCE1 Tran. Chksum
    {24, 21, 348, Range(0, 1), 0, 1, {0x26}, 1},  // UPCE1 to UPCA
    {24, 22, 352, Range(0, 2), 1, 1, {0x23}, 1},  // UPCE Preamble
    {24, 23, 356, Range(0, 2), 1, 1, {0x24}, 1},  // UPCE1 Preamble
    {25, 1, 360, Range(0, 1), 0, 1, {0xF1, 0x6A}, 2},  // Read
    {25, 2, 364, Range(0, 1), 0, 1, {0xF1, 0x6E}, 2},  // Check Digits
    {25, 3, 368, Range(0, 1), 0, 1, {0xF1, 0x6F}, 2},  // Tran. Check Digit
    {25, 4, 372, Range(0, 55), 14, 1, {0xF1, 0x6B}, 2},  // Length 1
    {25, 5, 376, Range(0, 55), 0, 1, {0xF1, 0x6C}, 2},  // Length 2
    {25, 9, 380, Range(0, 1), 0, 0, {}, 0},  // no screen
    {26, 1, 384, Range(0, 1), 1, 1, {0x0F}, 1},  // PDF-417
    {33, 1, 388, Range(0, 1), 0, 1, {0xE3}, 1},  // Read
    {33, 11, 392, Range(0, 1), 0, 1, {0x7B}, 1},  // Code128 Emulation
    {35, 1, 396, Range(0, 1), 0, 1, {0x53}, 1},  // Bookland EAN
    {35, 2, 400, Range(0, 1), 0, 1, {0xF1, 0x40}, 2},  // Bookland ISBN
    {35, 3, 404, Range(0, 1), 0, 1, {0x55}, 1},  // UCC Coupon Ext.
    {35, 5, 408, Range(0, 12), 0, 1, {0x10}, 1},  // Supplemental
    {35, 6, 412, Range(2, 30), 10, 1, {0x50}, 1},  // Supplemental Red.
    {35, 7, 416, Wide(), -1, 1, {0xF4, 0xF1, 0x43}, 3},  // Prog. Supple. 1
    {35, 8, 420, Wide(), -1, 1, {0xF4, 0xF1, 0x44}, 3},  // Prog. Supple. 2
    {35, 9, 424, Range(0, 2), 1, 1, {0xF1, 0xA0}, 2},  // Supple. AIM ID
    {35, 10, 428, Range(0, 2), 1, 1, {0xF1, 0xDA}, 2},  // Coupon Report
    {35, 11, 432, Range(0, 1), 0, 1, {0xF1, 0x69}, 2},  // ISSN EAN
    {45, 1, 436, Range(0, 1), 1, 1, {0xF0, 0x23}, 2},  // Read
    {45, 2, 440, Range(0, 3), 0, 1, {0xF1, 0xCE}, 2},  // Format
    {48, 1, 444, Range(0, 1), 1, 1, {0xF0, 0x22}, 2},  // Japan Postal
    {49, 1, 448, Range(0, 1), 1, 1, {0xF0, 0x46}, 2},  // KIX Code
    {51, 1, 452, Range(0, 1), 0, 1, {0xF1, 0x50}, 2},  // USPS
    {52, 1, 456, Range(0, 1), 0, 2, {0xF1, 0x63}, 2},  // UPU
    {53, 1, 460, Range(0, 1), 1, 2, {0x3E}, 1},  // Read
    {53, 10, 464, Range(0, 2), 0, 2, {0xF1, 0x4D}, 2},  // Inverse
    {54, 1, 468, Range(0, 1), 1, 2, {0xF0, 0x24}, 2},  // Read
    {54, 6, 472, Range(0, 2), 0, 2, {0xF1, 0x4C}, 2},  // Inverse
    {55, 1, 480, Range(0, 1), 1, 2, {0xF0, 0x26}, 2},  // Maxicode
    {58, 1, 596, Range(0, 4), 0, 2, {}, 0},  // Read
    {58, 2, 600, Range(0, 3), 0, 2, {0xF1, 0xAC}, 2},  // OCR-A Variant
    {58, 3, 604, Set(0x47DF), 0, 2, {0xF1, 0xAD}, 2},  // OCR-B Variant
    {58, 4, 608, Range(0, 4), 0, 2, {0xF1, 0xAF}, 2},  // OCR Orientation
    {58, 5, 612, Range(1, 3), 1, 2, {0xF1, 0xB3}, 2},  // OCR Lines
    {58, 6, 616, Range(3, 100), 3, 2, {0xF1, 0xB1}, 2},  // OCR Characters, minimum
    {58, 7, 620, Range(3, 100), 100, 2, {0xF1, 0xB2}, 2},  // OCR Characters, maximum
    {58, 8, 624, Range(20, 99), 50, 2, {0xF1, 0xB7}, 2},  // OCR Quiet Zone
    {58, 9, 628, Range(0, 2), 0, 2, {0xF2, 0x58}, 2},  // Inverse OCR
    {59, 1, 484, Range(0, 1), 0, 2, {0x05}, 1},  // Read
    {59, 4, 488, Range(0, 55), 12, 2, {0x14}, 1},  // Length 1
    {59, 5, 492, Range(0, 55), 0, 2, {0x15}, 1},  // Length 2
    {60, 1, 496, Range(0, 1), 0, 2, {0xF0, 0x98}, 2},  // Chinese 2 of 5
    {61, 1, 500, Range(0, 1), 1, 2, {0xF0, 0x52}, 2},  // GS1 DataBar-14
    {61, 2, 504, Range(0, 1), 0, 2, {0xF0, 0x53}, 2},  // GS1 DataBar Lim.
    {61, 3, 508, Range(0, 1), 0, 2, {0xF0, 0x54}, 2},  // GS1 DataBar Expand
    {61, 4, 512, Range(0, 1), 0, 2, {0xF0, 0x8D}, 2},  // Convert to UPC/EAN
    {61, 5, 516, Range(1, 4), 3, 2, {0xF1, 0xD8}, 2},  // Lim. security lv.
    {62, 1, 520, Range(0, 1), 0, 2, {0xF1, 0x45}, 2},  // Korean 3 of 5
    {63, 1, 524, Range(0, 1), 1, 2, {0x59}, 1},  // US Postnet
    {63, 2, 528, Range(0, 1), 1, 2, {0x5A}, 1},  // US Planet
    {63, 3, 532, Range(0, 1), 1, 2, {0x5F}, 1},  // Tran. US Chksum
    {63, 4, 536, Range(0, 1), 1, 2, {0x5B}, 1},  // UK Postal
    {63, 5, 540, Range(0, 1), 1, 2, {0x60}, 1},  // Tran. UK Chksum
    {64, 1, 544, Range(0, 1), 0, 2, {0xF0, 0x55}, 2},  // Composite CC-C
    {64, 2, 548, Range(0, 1), 0, 2, {0xF0, 0x56}, 2},  // Composite CC-A/B
    {64, 3, 552, Range(0, 1), 0, 2, {0xF0, 0x73}, 2},  // Composite TLC-39
    {64, 4, 556, Range(0, 2), 0, 2, {0xF0, 0x58}, 2},  // UPC Mode
    {64, 5, 560, Range(0, 1), 0, 2, {0xF0, 0xAB}, 2},  // GS1-128 Emu. Mode
    {65, 1, 564, Range(0, 1), 1, 2, {0xF0, 0x25}, 2},  // Read
    {65, 2, 568, Range(0, 2), 0, 2, {0xF1, 0x4B}, 2},  // Inverse
    {66, 1, 572, Range(0, 1), 1, 2, {0xF1, 0x3D}, 2},  // Micro QR
    {67, 1, 576, Range(0, 1), 0, 0, {}, 0},  // no screen
    {67, 2, 580, Range(0, 2), 0, 0, {}, 0},  // no screen
    {68, 1, 584, Range(1, 4), 1, 2, {0x4E}, 1},  // Redundancy Lv.
    {68, 2, 588, Range(0, 3), 1, 2, {0x4D}, 1},  // Security Lv.
    {68, 3, 592, Set(0x440), 6, 2, {0xF0, 0x7D}, 2},  // Interchar. Gap
};

constexpr IMAGER_PARAM Entry(const Row& r)
{
    return {static_cast<BYTE>(r.group),
            static_cast<BYTE>(r.param),
            static_cast<WORD>(r.offset),
            r.check.kind,
            r.check.low,
            r.check.high,
            r.check.allowed,
            r.factory,
            static_cast<BYTE>(r.packet),
            {r.ssi[0], r.ssi[1], r.ssi[2]},
            static_cast<BYTE>(r.ssiCount)};
}

constexpr std::size_t kCount = std::size(kRows);

constexpr std::array<IMAGER_PARAM, kCount> MakeTable()
{
    std::array<IMAGER_PARAM, kCount> table{};
    for (std::size_t i = 0; i < kCount; ++i) table[i] = Entry(kRows[i]);
    return table;
}

constexpr std::array<IMAGER_PARAM, kCount> kTable = MakeTable();

}  // namespace

std::span<const IMAGER_PARAM> Imager_ParamTable() { return kTable; }

const IMAGER_PARAM* Imager_FindParam(int group, int param)
{
    const auto found = std::find_if(kTable.begin(), kTable.end(),
                                    [&](const IMAGER_PARAM& e) { return e.group == group && e.param == param; });
    return found == kTable.end() ? nullptr : &*found;
}
