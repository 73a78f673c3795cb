// RSS Expanded: decoder and renderer.
#include "terminal/scan/symbologies/symbologies.h"

int Decode_RssExpanded(const BYTE*, int) { return kCcdNotFound; }

std::optional<Modules> Render_RssExpanded(std::string_view, bool, std::string& error)
{
    error = "RSS Expanded is not decoded by this reader yet";
    return std::nullopt;
}
