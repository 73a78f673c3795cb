// The decoder list, rebuilt from the settings before every scan step, and the dispatch over it.
#include "terminal/scan/ccd_decoder_list.h"

#include <array>

#include "terminal/scan/scan_resets.h"
#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

// The limit applies to the whole line and again to what remains from each start, so with 10 widths
// the last possible start is 2 (10 - 2 = 8).
constexpr int kMinWidths = 8;
constexpr int kCode128Group = 13;
constexpr int kCode128AlternateReadByte = 2;  // byte 12 of the record: its extras[2]

struct OptionalSlot {
    int group;
    CcdDecoder decoder;
};

// After Code-39, EAN-8, EAN-13/UPC-A and Code-128, each when its read byte is on, in this order.
constexpr OptionalSlot kLaterSlots[] = {
    {24, &Decode_UpcE},        {14, &Decode_Codabar},     {10, &Decode_Code11},       {12, &Decode_Code93},
    {18, &Decode_Interleaved25}, {17, &Decode_Industrial25}, {25, &Decode_Matrix25},  {28, &Decode_ChinaPost},
    {19, &Decode_Standard25},  {22, &Decode_Telepen},     {21, &Decode_UkPlessey},    {20, &Decode_MsiPlessey},
    {31, &Decode_RssExpanded}, {29, &Decode_Rss14},       {30, &Decode_RssLimited},
};

// Offered in this order whatever the read bytes say.
constexpr std::array<CcdDecoder, 5> kFixedList = {&Decode_Code39, &Decode_Code128, &Decode_Ean13, &Decode_Ean8,
                                                  &Decode_UpcE};

// Clearing the struct before each build leaves the entries after count null.
struct DecoderList {
    std::array<CcdDecoder, kCcdMaxDecoders + 1> entries{};
    int count = 0;
};

DecoderList list;

void ResetDecoderList() { list = {}; }

// There is no bounds check: a build adds at most 4 + 15 = 19 decoders, which fits the 22 entries.
void Add(CcdDecoder decoder) { list.entries[static_cast<size_t>(list.count++)] = decoder; }

// One direction: every decoder from each start while enough widths remain.
int RunList(const BYTE* widths, int n, int& last)
{
    // Step 2 tries starts 1, 3, 5 and so on, all of one parity; the invert setting adds the even
    // starts.
    const int step = Ccd_InvertImage() ? 1 : 2;
    for (int d = 0; d < list.count; ++d) {
        for (int start = 1; start < n && widths[start] < kCcdWidthEnd && n - start >= kMinWidths; start += step) {
            const int result = list.entries[static_cast<size_t>(d)](widths + start, n - start);
            // Stored before the tests, so the caller still has the latest decoder's answer when
            // the run ends without a final result.
            last = result;
            if (result == kCcdDecoded) return kCcdDispatchDecoded;
            // These results end the whole dispatch: the remaining decoders and the backward run
            // are skipped.
            if (result == 85 || result == 170 || result == 17 || result == -2) return result;
            // Gives up only this decoder's remaining starts; the next decoder begins again at
            // start 1.
            if (result == kCcdTryNext) break;
        }
    }
    return 0;
}

}  // namespace

void decoder_list_build()
{
    list = {};
    const int mode = Ccd_ScanMode();
    if (mode == 7 || mode == 8) {
        for (CcdDecoder decoder : kFixedList) Add(decoder);
        return;
    }
    Add(&Decode_Code39);
    if (Ccd_ReadEnabled(15)) Add(&Decode_Ean8);
    // One decoder serves both groups, so either read byte adds it, and it is added once.
    if (Ccd_ReadEnabled(16) || Ccd_ReadEnabled(23)) Add(&Decode_Ean13);
    if (Ccd_ReadEnabled(kCode128Group) || Ccd_Symbology(kCode128Group).extras[kCode128AlternateReadByte] != 0)
        Add(&Decode_Code128);
    for (const OptionalSlot& slot : kLaterSlots)
        if (Ccd_ReadEnabled(slot.group)) Add(slot.decoder);
}

// The span views the shared list, so the next build changes what it shows.
std::span<const CcdDecoder> Ccd_DecoderList() { return {list.entries.data(), static_cast<size_t>(list.count)}; }

std::span<const CcdDecoder> Ccd_FixedDecoderList() { return kFixedList; }

int CcdDecodeDispatch(BYTE* widths, int n)
{
    if (n < kMinWidths) return kCcdNotFound;
    int last = kCcdNotFound;
    if (const int result = RunList(widths, n, last); result != 0) return result;
    std::array<BYTE, kCcdMaxWidths + 1> reversed{};
    Ccd_ReverseWidths(reversed.data(), widths, n);
    // The same last is passed on, so a backward result replaces the forward one.
    if (const int result = RunList(reversed.data(), n, last); result != 0) return result;
    return last;
}

void CcdDecoderList_ResetGlobals()
{
    ResetDecoderList();
}
