// The status bar icons: drawn here as pictures ('#' ink) and turned into BMP images at compile time.
#include "terminal/kernel/display/status_icons.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace {

// Turns icon pictures written as rows of text into complete 1-bit BMP file images during
// compilation. The Icon template writes the headers and palette, then packs the picture row by
// row; the constants below it are its results, and macros build the groups of icons that differ in
// a few rows. StatusIcon_Image picks the constant for an enumerator and returns a view of its
// bytes. All of it is constant data, so no call has to come first and nothing needs a lock.
constexpr int kIconHeight = 16;
// 14 + 40 + 2 * 4 = 62. The pixels start right behind the palette, and the same value goes into
// the offset field at byte 10.
constexpr size_t kHeaderBytes = 62;  // file header, information header, two palette entries

// BMP rows are padded to a multiple of 4 bytes. Width 16 needs 2 bytes and width 8 needs 1, and
// both round up to 4, so either kind of icon takes 62 + 4 * 16 = 126 bytes.
constexpr size_t Stride(int width) { return static_cast<size_t>(((width + 7) / 8 + 3) / 4 * 4); }
constexpr size_t ImageBytes(int width) { return kHeaderBytes + Stride(width) * kIconHeight; }

template <int Width>
using IconImage = std::array<BYTE, ImageBytes(Width)>;

// Stores the value low byte first, as BMP fields require, whatever the byte order of the machine.
template <size_t N>
constexpr void Put32(std::array<BYTE, N>& out, size_t at, unsigned value)
{
    for (size_t i = 0; i < 4; ++i) out[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// A 1-bit, bottom-up BMP with palette entry 0 black and 1 white; a picture's '#' is black (bit 0).
template <int Width>
constexpr IconImage<Width> Icon(std::initializer_list<std::string_view> picture)
{
    // Starts as all zeros, so the header fields not written below (reserved, compression) are 0,
    // and so is palette entry 0.
    IconImage<Width> out{};
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<unsigned>(out.size()));
    Put32(out, 10, static_cast<unsigned>(kHeaderBytes));
    Put32(out, 14, 40);
    Put32(out, 18, Width);
    // A positive height tells a BMP reader that the bottom row comes first, which is the order
    // rowAt uses below.
    Put32(out, 22, kIconHeight);
    // Planes and bits per pixel are 16-bit fields; their high bytes keep the 0 from the
    // initialisation.
    out[26] = 1;  // planes
    out[28] = 1;  // bits per pixel
    Put32(out, 34, static_cast<unsigned>(Stride(Width) * kIconHeight));
    Put32(out, 58, 0x00FFFFFF);  // entry 1 white; entry 0 stays black
    for (int row = 0; row < kIconHeight; ++row) {
        // A picture may list fewer than 16 rows; the missing ones at the bottom count as empty and
        // come out white.
        const std::string_view line = row < static_cast<int>(picture.size()) ? picture.begin()[row] : "";
        // Picture row 0 is the top one and goes last in the file, at 62 + 4 * 15 = 122; row 15
        // goes to 62.
        const size_t rowAt = kHeaderBytes + Stride(Width) * static_cast<size_t>(kIconHeight - 1 - row);
        for (int column = 0; column < Width; ++column) {
            // A line shorter than the width is filled up with white, and characters past the width
            // are ignored.
            const bool ink = column < static_cast<int>(line.size()) && line[static_cast<size_t>(column)] == '#';
            // Sets the bit of a white pixel, leftmost pixel in the high bit: column 10 is byte 1,
            // mask 0x20. Ink pixels and the padding bytes stay 0.
            if (!ink) out[rowAt + static_cast<size_t>(column / 8)] |= static_cast<BYTE>(0x80 >> (column % 8));
        }
    }
    return out;
}

constexpr auto kNumeric = Icon<16>({"", "", "", "",
    "..#...###...###.",
    ".##..#...#.#...#",
    "..#......#.....#",
    "..#.....#....##.",
    "..#....#.......#",
    "..#...#....#...#",
    ".###..####..###."});
constexpr auto kLower = Icon<16>({"", "", "", "", "",
    "......####......",
    "..........#.....",
    "......#####.....",
    ".....#....#.....",
    ".....#...##.....",
    "......###.#....."});
constexpr auto kUpper = Icon<16>({"", "", "", "",
    ".......##.......",
    "......#..#......",
    ".....#....#.....",
    ".....######.....",
    ".....#....#.....",
    ".....#....#.....",
    ".....#....#....."});
constexpr auto kFn = Icon<16>({"", "", "", "",
    "..#####.........",
    "..#.............",
    "..####..#.##....",
    "..#.....##..#...",
    "..#.....#...#...",
    "..#.....#...#...",
    "..#.....#...#..."});
constexpr auto kAm = Icon<8>({"", "", "",
    "..##....",
    ".#..#...",
    ".####...",
    ".#..#...",
    "",
    ".#...#..",
    ".##.##..",
    ".#.#.#..",
    ".#...#.."});
constexpr auto kPm = Icon<8>({"", "", "",
    ".###....",
    ".#..#...",
    ".###....",
    ".#......",
    "",
    ".#...#..",
    ".##.##..",
    ".#.#.#..",
    ".#...#.."});

// The marked variants carry a small square in the top left corner: the remote port's interface.
#define QV_WIFI_ON(m1, m2)                                                                         \
    Icon<16>({m1, m2, "", "", "", "", "", "", "......####......", ".....#....#.....", "",         \
              ".......##.......", ".......##......."})
// The marks fill rows 0 and 1, which are empty in the unmarked icon, so both variants share the
// rest of the drawing.
#define QV_WIFI_LINKED(m1, m2)                                                                     \
    Icon<16>({m1, m2, "", "...##########...", "..#..........#..", ".#............#.",              \
              "....########....", "...#........#...", "......####......", ".....#....#.....", "", \
              ".......##.......", ".......##......."})
#define QV_BT(m1, m2, middle)                                                                      \
    Icon<16>({m1, m2, ".......##.......", ".......#.#......", "....#..#..#.....",                 \
              ".....#.#.#......", "......###.......", middle, "......###.......",                  \
              ".....#.#.#......", "....#..#..#.....", ".......#.#......", ".......##......."})

constexpr auto kWifiOn = QV_WIFI_ON("", "");
constexpr auto kWifiLinked = QV_WIFI_LINKED("", "");
constexpr auto kWifiOnMarked = QV_WIFI_ON("##", "##");
constexpr auto kWifiLinkedMarked = QV_WIFI_LINKED("##", "##");
// The two Bluetooth states differ only in the middle row, where the linked icon has an extra dot
// on either side.
constexpr auto kBtOn = QV_BT("", "", ".......#........");
constexpr auto kBtLinked = QV_BT("", "", "..#....#.....#..");
constexpr auto kBtOnMarked = QV_BT("##", "##", ".......#........");
constexpr auto kBtLinkedMarked = QV_BT("##", "##", "..#....#.....#..");

#undef QV_WIFI_ON
#undef QV_WIFI_LINKED
#undef QV_BT

// The bars argument must be a string literal, because it is joined to its neighbours by literal
// concatenation. It must be ten characters long: 2 + 10 + 4 gives the 16 columns, and another
// length would shift the right edge of the battery.
#define QV_BATTERY(bars)                                                                           \
    Icon<16>({"", "", "", "", ".############...", ".#..........#...", ".#" bars "##..",             \
              ".#" bars "##..", ".#" bars "##..", ".#" bars "##..", ".#..........#...",        \
              ".############..."})
constexpr auto kBattery0 = QV_BATTERY("..........");
constexpr auto kBattery1 = QV_BATTERY(".##.......");
constexpr auto kBattery2 = QV_BATTERY(".##.##....");
constexpr auto kBattery3 = QV_BATTERY(".##.##.##.");
#undef QV_BATTERY
constexpr auto kBatteryPlug = Icon<16>({"", "",
    "....#....#......",
    "....#....#......",
    "..##########....",
    "..##########....",
    "..##########....",
    "...########.....",
    "....######......",
    ".....####.......",
    "......##........",
    "......##........",
    "......##........"});

}  // namespace

// The returned view points into constants with static storage, so it stays valid for the whole run
// and the caller frees nothing.
std::span<const BYTE> StatusIcon_Image(StatusIcon icon)
{
    // There is no default case, so a compiler can warn when a new enumerator has no image here.
    switch (icon) {
    case StatusIcon::kNumeric: return kNumeric;
    case StatusIcon::kLower: return kLower;
    case StatusIcon::kUpper: return kUpper;
    case StatusIcon::kFn: return kFn;
    case StatusIcon::kAm: return kAm;
    case StatusIcon::kPm: return kPm;
    case StatusIcon::kWifiOn: return kWifiOn;
    case StatusIcon::kWifiLinked: return kWifiLinked;
    case StatusIcon::kWifiOnMarked: return kWifiOnMarked;
    case StatusIcon::kWifiLinkedMarked: return kWifiLinkedMarked;
    case StatusIcon::kBtOn: return kBtOn;
    case StatusIcon::kBtLinked: return kBtLinked;
    case StatusIcon::kBtOnMarked: return kBtOnMarked;
    case StatusIcon::kBtLinkedMarked: return kBtLinkedMarked;
    case StatusIcon::kBattery0: return kBattery0;
    case StatusIcon::kBattery1: return kBattery1;
    case StatusIcon::kBattery2: return kBattery2;
    case StatusIcon::kBattery3: return kBattery3;
    case StatusIcon::kBatteryPlug: return kBatteryPlug;
    }
    // Reached for a value that is none of the enumerators; the caller then gets an empty view.
    return {};
}
