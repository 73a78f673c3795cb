// The symbology decoders of the CCD reader and the renderers that draw the same barcodes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/scan/ccd_widths.h"

// Decoders (the CcdDecoder interface), one slot each in the decoder list.
int Decode_Code39(const BYTE* widths, int n);  // Code-39 and Code 32 (Pharmacode)
int Decode_Ean8(const BYTE* widths, int n);
int Decode_Ean13(const BYTE* widths, int n);  // EAN-13 and UPC-A
int Decode_Code128(const BYTE* widths, int n);
int Decode_UpcE(const BYTE* widths, int n);
int Decode_Codabar(const BYTE* widths, int n);
int Decode_Code11(const BYTE* widths, int n);
int Decode_Code93(const BYTE* widths, int n);
int Decode_Interleaved25(const BYTE* widths, int n);
int Decode_Industrial25(const BYTE* widths, int n);
int Decode_Matrix25(const BYTE* widths, int n);
int Decode_ChinaPost(const BYTE* widths, int n);
int Decode_Standard25(const BYTE* widths, int n);
int Decode_Telepen(const BYTE* widths, int n);
int Decode_UkPlessey(const BYTE* widths, int n);
int Decode_MsiPlessey(const BYTE* widths, int n);
int Decode_RssExpanded(const BYTE* widths, int n);
int Decode_Rss14(const BYTE* widths, int n);
int Decode_RssLimited(const BYTE* widths, int n);

// Renderers: the element widths in modules, bar first, quiet zones left out. withCheck adds
// the check characters a symbology may go without; those it always carries are always added.
// Nothing, with the reason in error, for a text the symbology cannot carry. EAN and UPC take an
// add-on after '+' (2 or 5 digits, or AIs in brackets for a UCC/EAN-128 supplement), RSS 14 and
// Limited a GTIN, RSS Expanded AIs in brackets with their data: "(01)98898765432106(10)AB".
using Modules = std::vector<BYTE>;
using CcdRenderer = std::optional<Modules> (*)(std::string_view text, bool withCheck, std::string& error);

std::optional<Modules> Render_Code39(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Code32(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Ean8(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Ean13(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_UpcA(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_UpcE(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Code128(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Codabar(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Code11(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Code93(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Interleaved25(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Industrial25(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Standard25(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Matrix25(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_ChinaPost(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Telepen(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_UkPlessey(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_MsiPlessey(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_Rss14(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_RssLimited(std::string_view text, bool withCheck, std::string& error);
std::optional<Modules> Render_RssExpanded(std::string_view text, bool withCheck, std::string& error);
