// TEMPORARY stubs
#include "terminal/scan/symbologies/symbologies.h"
// Answers for a set of symbologies without reading any input: the decoders ignore the widths and
// return kCcdNotFound, and the renderers ignore the text, set the error to "no" and return
// nothing. No state is kept, so calls may come in any order. The functions have external linkage,
// so one program can link only one definition of each: a stub here and a full version of the same
// name cannot be in the same build.
int Decode_Ean8(const BYTE*, int) { return kCcdNotFound; }
int Decode_Ean13(const BYTE*, int) { return kCcdNotFound; }
int Decode_Code128(const BYTE*, int) { return kCcdNotFound; }
int Decode_UpcE(const BYTE*, int) { return kCcdNotFound; }
int Decode_Code93(const BYTE*, int) { return kCcdNotFound; }
int Decode_Telepen(const BYTE*, int) { return kCcdNotFound; }
int Decode_UkPlessey(const BYTE*, int) { return kCcdNotFound; }
int Decode_MsiPlessey(const BYTE*, int) { return kCcdNotFound; }
int Decode_RssExpanded(const BYTE*, int) { return kCcdNotFound; }
int Decode_Rss14(const BYTE*, int) { return kCcdNotFound; }
int Decode_RssLimited(const BYTE*, int) { return kCcdNotFound; }
// The error is set before the empty result goes back, so a caller that gets no modules still has a
// reason to show; the check flag changes nothing.
std::optional<Modules> Render_Ean8(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_Ean13(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_UpcA(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_UpcE(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_Code128(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_Code93(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_Telepen(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_UkPlessey(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_MsiPlessey(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_Rss14(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_RssLimited(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
std::optional<Modules> Render_RssExpanded(std::string_view, bool, std::string& e) { e = "no"; return std::nullopt; }
