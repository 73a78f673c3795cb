// RSS 14, RSS Limited and RSS Expanded: no decoder is built for them yet, so their slots in the
// decoder list report "not decoded" (never a success without a text) and they are not rendered.
#include "terminal/scan/symbologies/symbologies.h"

namespace {

constexpr const char* kNotBuilt = "the RSS codes are not decoded by this reader yet";

}  // namespace

int Decode_Rss14(const BYTE*, int) { return kCcdNotFound; }
int Decode_RssLimited(const BYTE*, int) { return kCcdNotFound; }
int Decode_RssExpanded(const BYTE*, int) { return kCcdNotFound; }

std::optional<Modules> Render_Rss14(std::string_view, bool, std::string& error)
{
    error = kNotBuilt;
    return std::nullopt;
}

std::optional<Modules> Render_RssLimited(std::string_view, bool, std::string& error)
{
    error = kNotBuilt;
    return std::nullopt;
}

std::optional<Modules> Render_RssExpanded(std::string_view, bool, std::string& error)
{
    error = kNotBuilt;
    return std::nullopt;
}
