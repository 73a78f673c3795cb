// The engine's symbology ids of a decode: code name, code ID and code type.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "terminal/scan/imager_params.h"
#include "terminal/scan/scan_result.h"

namespace {

// Turns a symbology id that came with a decode into the name, code ID and code type of the shared
// result record. Imager_MapSymbology looks the id up in a constant table and writes into
// Scan_Result() in place. The decoded text must already be in codeBuf at the call, because the
// length is measured there. A return of 0 means the id is unknown, and the name, code ID and type
// then keep their earlier values.
struct EngineSymbology {
    int id;
    // Copied by its own length without a bound check, so a new name must stay below kCodeNameSize,
    // 40 bytes with the terminator.
    const char* name;
    // At most three characters, because the result's four-byte field also has to hold a
    // terminator.
    const char* codeId;  // one to three characters, or none
    DWORD codeType;
};

// The search compares ids, so gaps in the numbering are harmless and the order carries no meaning.
// Code IDs are shared between entries: ids 8 and 9 both give "A", and only the types 113 and 209
// tell them apart.
constexpr EngineSymbology kSymbologies[] = {
    {1, "Code 39", "B", 101},
    {2, "Codabar", "C", 104},
    {3, "Code 128", "D", 103},
    {4, "Discrete 2 of 5", "G", 152},
    {5, "IATA", "G", 125},
    {6, "Interleaved 2 of 5", "F", 108},
    {7, "Code 93", "E", 102},
    {8, "UPCA", "A", 113},
    {9, "UPCE", "A", 209},
    {10, "EAN-8", "A", 105},
    {11, "EAN-13", "A", 106},
    {12, "Code 11", "H", 100},
    {13, "Code 49", "X", 132},
    {14, "MSI Plessey", "J", 110},
    {15, "GS1-128", "K", 215},
    {16, "UPCE1", "A", 156},
    {17, "PDF-417", "X", 116},
    {18, "Code 16K", "X", 117},
    {19, "Code 39 Full ASCII", "B", 219},
    {20, "UPCD", "X", 220},
    {21, "Code 39 Trioptic", "M", 153},
    {22, "Bookland", "L", 157},
    {23, "Coupon Code", "N", 158},
    {25, "ISBT-128", "D", 162},
    {26, "Micro PDF", "X", 123},
    {27, "Data Matrix", "P00", 145},
    {28, "QR Code", "P01", 244},
    {29, "Micro PDF CCA", "X", 229},
    {30, "Postnet (US)", "P03", 135},
    {31, "Planet (US)", "P04", 134},
    {32, "Code 32", "B", 232},
    {33, "ISBT-128 Concat.", "D", 233},
    {34, "Postal (Japan)", "P05", 139},
    {35, "Postal (Australia)", "P09", 136},
    {36, "Postal (Dutch)", "P08", 236},
    {37, "Maxicode", "P02", 146},
    {38, "Postbar (CA)", "P07", 138},
    {39, "Postal (UK)", "P06", 239},
    {40, "Macro PDF", "X", 240},
    {41, "Macro QR Code", "X", 241},
    {44, "Micro QR Code", "P01", 147},
    {45, "Aztec", "z", 144},
    {46, "Aztec Rune", "z", 246},
    {48, "GS1 DataBar-14", "R", 159},
    {49, "GS1 DataBar Limited", "R", 160},
    {50, "GS1 DataBar Expanded", "R", 161},
    {52, "4State US", "P0A", 142},
    {53, "4State US4", "P0B", 143},
    {54, "ISSN", "X", 254},
    {55, "Scanlet Webcode", "W", 255},
    {56, "Cue CAT Code", "Q", 256},
    {57, "Matrix 2 of 5", "S", 115},
    {72, "UPCA + 2", "A", 272},
    {73, "UPCE + 2", "A", 273},
    {74, "EAN-8 + 2", "A", 274},
    {75, "EAN-13 + 2", "A", 275},
    {80, "UPCE1 + 2", "A", 280},
    {81, "CC-A + GS1-128", "T", 281},
    {82, "CC-A + EAN-13", "T", 282},
    {83, "CC-A + EAN-8", "T", 283},
    {84, "CC-A + GS1 DataBar Expanded", "T", 284},
    {85, "CC-A + GS1 DataBar Limited", "T", 285},
    {86, "CC-A + GS1 DataBar-14", "T", 286},
    {87, "CC-A + UPC-A", "T", 287},
    {88, "CC-A + UPC-E", "T", 288},
    {89, "CC-C + GS1-128", "T", 289},
    {90, "TLC-39", "T", 133},
    {97, "CC-B + GS1-128", "T", 297},
    {98, "CC-B + EAN-13", "T", 298},
    {99, "CC-B + EAN-8", "T", 299},
    {100, "CC-B + GS1 DataBar Expanded", "T", 300},
    {101, "CC-B + GS1 DataBar Limited", "T", 301},
    {102, "CC-B + GS1 DataBar-14", "T", 302},
    {103, "CC-B + UPC-A", "T", 303},
    {104, "CC-B + UPC-E", "T", 304},
    {105, "Signature", "P0X", 305},
    {114, "Chinese 2 of 5", "U", 314},
    {115, "Korean 3 of 5", "V", 315},
    {136, "UPCA + 5", "A", 336},
    {137, "UPCE + 5", "A", 337},
    {138, "EAN-8 + 5", "A", 338},
    {139, "EAN-13 + 5", "A", 339},
    {144, "UPCE1 + 5", "A", 344},
    {154, "Macro Micro PDF", "X", 354},
    {161, "OCR", "", 149},
    {180, "GS1 DataBar Coupon", "R", 380},
    {183, "Han Xin", "P0H", 383},
};

// Lies above the last table entry, 183, so ids 184 to 194 pass the range check and are turned down
// by the search instead.
constexpr int kHighestId = 194;

}  // namespace

// Id 28 stores "QR Code", "P01" and 244 and returns 1; id 24 is within the range but has no entry,
// so it returns 0.
int Imager_MapSymbology(int id)
{
    SCAN_RESULT& r = Scan_Result();
    // Set before the id is checked, so the length fits the text even when the symbology is
    // unknown. The bound stops the count at the buffer's end if no terminator is found.
    r.codeLen = static_cast<DWORD>(strnlen(r.codeBuf, sizeof r.codeBuf));
    if (id <= 0 || id > kHighestId) return 0;
    const auto found = std::find_if(std::begin(kSymbologies), std::end(kSymbologies),
                                    [id](const EngineSymbology& s) { return s.id == id; });
    if (found == std::end(kSymbologies)) return 0;
    // The copy below brings no terminator, so the zeroes supply it. Without them "Code 39" written
    // over "Interleaved 2 of 5" would read "Code 39aved 2 of 5".
    std::memset(r.codeName, 0, sizeof r.codeName);
    std::memcpy(r.codeName, found->name, std::strlen(found->name));
    // OCR has an empty code ID, so nothing is copied for it and the cleared field stands as the
    // result.
    std::memset(r.codeId, 0, sizeof r.codeId);
    std::memcpy(r.codeId, found->codeId, std::strlen(found->codeId));
    r.codeType = found->codeType;
    return 1;
}
