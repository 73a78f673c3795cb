// The decoders' output buffer, their settings view and the finishing every decode shares.
#include "terminal/scan/ccd_decode_output.h"

#include <algorithm>
#include <cstring>

#include "terminal/scan/scan_resets.h"
#include "terminal/scan/ccd_settings.h"
#include "terminal/scan/ccd_widths.h"

namespace {

// Holds the single decode result and the settings lookups that decoders and the scan step use.
// Ccd_Emit applies a symbology's length limits and cuts, then replaces the shared output, which
// Ccd_Output and Ccd_OutputText expose. Settings are read from the work copy under its lock and
// returned by value, so callers hold no lock afterwards.
CCD_DECODE_OUTPUT output;

void ResetOutput() { output = {}; }

// Record A bytes the scan step and decoders read.
constexpr int kCodeIdTransmissionByte = 87;
constexpr int kScanModeByte = 96;
constexpr int kHoldSecondsByte = 97;
constexpr int kInvertImageByte = 103;
constexpr int kAimId = 2;

int GeneralByte(int at)
{
    const auto lock = Ccd_LockWorkCopy();
    return Ccd_WorkCopy().a.general[at];
}

}  // namespace

CCD_DECODE_OUTPUT& Ccd_Output() { return output; }

std::string_view Ccd_OutputText() { return {reinterpret_cast<const char*>(output.buffer), static_cast<size_t>(output.end)}; }

CCD_SYMBOLOGY Ccd_Symbology(int group)
{
    // Groups start at 10, so group 13 reads record 3; a lower group would index before the array.
    const auto lock = Ccd_LockWorkCopy();
    return Ccd_WorkCopy().b.symbology[group - 10];
}
bool Ccd_ReadEnabled(int group) { return Ccd_Symbology(group).readEnable != 0; }
int Ccd_CheckMode(int group) { return Ccd_Symbology(group).checkDigitMode; }
int Ccd_ScanMode() { return GeneralByte(kScanModeByte); }
int Ccd_CodeIdTransmission() { return GeneralByte(kCodeIdTransmissionByte); }
bool Ccd_InvertImage() { return GeneralByte(kInvertImageByte) != 0; }
int Ccd_HoldSeconds() { return GeneralByte(kHoldSecondsByte); }

int Ccd_Emit(int group, std::string_view text, char aimModifier)
{
    // The reference keeps the returned copy alive, so all checks below use one snapshot of the
    // record.
    const CCD_SYMBOLOGY& record = Ccd_Symbology(group);
    const size_t length = text.size();
    // Limits apply to the length before cutting, and 0 means no limit.
    if (record.minLength != 0 && length < record.minLength) return kCcdNotFound;
    if (record.maxLength != 0 && length > record.maxLength) return kCcdNotFound;
    const size_t cut = static_cast<size_t>(record.cutStart) + record.cutEnd;
    // A decode that leaves nothing to send is no decode.
    if (length <= cut) return kCcdNotFound;
    // With 13 characters, cutStart 1 and cutEnd 2, the 10 from index 1 remain. The check above
    // keeps the subtraction from wrapping.
    text = text.substr(record.cutStart, length - cut);
    if (text.size() > kCcdOutputSize - sizeof kCcdOutputEnd) return kCcdNotFound;
    // Cleared only after the last check, so a rejected decode leaves the previous output in place.
    // The text must not point into this buffer, or it would be wiped before the copy.
    output = {};
    std::memcpy(output.buffer, text.data(), text.size());
    // The end mark is written behind this length, so Ccd_OutputText leaves it out.
    output.end = static_cast<int>(text.size());
    std::memcpy(output.buffer + output.end, kCcdOutputEnd, sizeof kCcdOutputEnd);
    output.group = group;
    if (Ccd_CodeIdTransmission() == kAimId) {
        output.aim[0] = record.aimId[0];
        output.aim[1] = aimModifier ? aimModifier : record.aimId[1];
    }
    return kCcdDecoded;
}

// Weights repeat from the rightmost digit: "1234" with {3, 1} gives 4*3 + 3*1 + 2*3 + 1*1 = 22.
// The list must not be empty, and the characters must be digits.
int Ccd_WeightedDigitSum(std::string_view digits, std::initializer_list<int> weightsFromRight)
{
    int sum = 0;
    size_t k = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it, ++k)
        sum += (*it - '0') * *(weightsFromRight.begin() + k % weightsFromRight.size());
    return sum;
}

char Ccd_Mod10Weight31(std::string_view digits)
{
    // A sum of 22 gives '8'; the outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    return static_cast<char>('0' + (10 - Ccd_WeightedDigitSum(digits, {3, 1}) % 10) % 10);
}

void CcdDecodeOutput_ResetGlobals()
{
    ResetOutput();
}
