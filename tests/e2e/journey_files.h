// The PC data files of the journeys that also run in the device window: the window's test
// compiles the saved project and writes these files beside it, as the builders do.
#pragma once

#include <string_view>

namespace e2e {

struct JourneyPcFile {
    std::string_view name;  // under the documents folder's Data folder
    std::string_view text;
};

// Two shops, right aligned: code (3) and name (8).
inline constexpr JourneyPcFile kTwoShopsFile{"shops.txt", "N01   North\r\nS02   South\r\n"};
// Items: code (5) and name (10), left aligned.
inline constexpr JourneyPcFile kRowItemsFile{"items.txt", "A0001Apple     \r\nB0002Pear      \r\n"};
// Big5 shop names: code (3) and name (12), left aligned; the first name is "A" and five
// two-byte characters.
inline constexpr JourneyPcFile kBig5ShopsFile{
    "names.txt", "N01A\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4 \r\nS02East        \r\nW03West        \r\n"};

}  // namespace e2e
