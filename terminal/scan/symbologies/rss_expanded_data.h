// The data bits of RSS Expanded: element strings (AIs and data, GS between fields) to bits and back.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ccd {

// The element string the bits of a symbol carry (compressed GTIN and weight forms expanded, a GS
// after each field that ends before the next); nothing when the bits make no sense.
std::optional<std::string> RssExpandedDecodeBits(const std::vector<bool>& bits);

// The bits for an element string, padded to whole data characters (12 bits each, at least 3);
// nothing with the reason when it does not fit the 21 data characters.
std::optional<std::vector<bool>> RssExpandedEncodeBits(std::string_view elementString, std::string& error);

// "(01)98898765432106(10)AB" to the element string, with a GS after each variable-length field
// that is not the last; nothing with the reason when malformed.
std::optional<std::string> RssElementStringOf(std::string_view text, std::string& error);

}  // namespace ccd
