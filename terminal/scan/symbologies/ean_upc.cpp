// EAN-13 (with UPC-A and ISBN/ISSN), EAN-8 and UPC-E: decoders and renderers.
#include "terminal/scan/symbologies/ean_upc.h"

#include <array>

#include "terminal/kernel/storage/bios_setting.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"

namespace {

using ccd::EanDigit;

constexpr int kEan8 = 15, kEan13 = 16, kUpcA = 23, kUpcE = 24;
constexpr int kTruncateSetByte = 1;  // extras[1]: (g, 11)
constexpr int kIsbnByte = 2;         // extras[2]: (16, 12)
// Shares index 2 with kIsbnByte: what extras[2] means depends on the group whose record is read.
constexpr int kExpansionByte = 2;    // extras[2]: (15, 12) and (24, 12), the long form always
constexpr int kUpcE1Byte = 3;        // extras[3]: (24, 13)
// Only Decode_UpcE acts on kExpandToUpcA; the other decoders treat it like a value that is not
// listed.
constexpr int kTruncateLeadingZero = 1, kExpandToEan13 = 2, kExpandToUpcA = 3;

// EAN-13's first digit by the even digits among the first six (first in the highest bit).
constexpr std::array<int, 10> kEan13Parity = {0b000000, 0b001011, 0b001101, 0b001110, 0b010011,
                                              0b011001, 0b011100, 0b010101, 0b010110, 0b011010};
// UPC-E's check digit by the even digits of number system 0 (number system 1: the complement).
constexpr std::array<int, 10> kUpcEParity = {0b111000, 0b110100, 0b110010, 0b110001, 0b101100,
                                             0b100110, 0b100011, 0b101010, 0b101001, 0b100101};

// ReadDigits appends to both fields, so one Digits can gather two halves of a symbol. parity takes
// one bit per digit, and the first digit read ends up in the highest bit.
struct Digits {
    std::string text;
    int parity = 0;
};

// count digits of four elements each from w; false when one is unreadable.
bool ReadDigits(const BYTE* w, int count, bool allowEven, Digits& out)
{
    for (int i = 0; i < count; ++i) {
        const EanDigit d = ccd::ReadEanDigit(w + 4 * i, allowEven);
        if (d.value < 0) return false;
        out.text += static_cast<char>('0' + d.value);
        // Even digits at places 3, 5 and 6 of six give 0b001011, which is entry 1 of kEan13Parity.
        out.parity = (out.parity << 1) | (d.even ? 1 : 0);
    }
    return true;
}

// The module width in tenths when the symbol of elements/modules starts here with quiet before.
int SymbolModule(const BYTE* widths, int n, int elements, int modules)
{
    if (n < elements + 1) return 0;
    // A total width of 190 over 95 modules gives 20, a module of 2.0 width units.
    const int module = ccd::Sum(widths, elements) * 10 / modules;
    // The element before widths must be readable. 5 * module / 10 is five modules in width units,
    // so 10 for a module of 20. EanGuard refuses a module of 0, so a result of 0 can only mean
    // rejection.
    if (!Ccd_IsQuiet(widths[-1], 5 * module / 10) || !ccd::EanGuard(widths, 3, module)) return 0;
    return module;
}

bool QuietOrAddOn(const BYTE* w, int module) { return Ccd_IsQuiet(w[0], 5 * module / 10); }

// Takes the 13 digits, drops the prefix and the EAN check digit, and computes a mod 11 check
// character instead. 9780306406157 keeps 030640615, whose weighted sum is 130; 130 % 11 is 9, so
// the result is 0306406152. A 977 code keeps seven digits and also loses the two after them. Other
// prefixes give an empty string, which tells the caller to send the EAN as it is.
std::string Isbn(std::string_view ean)
{
    auto mod11 = [](std::string_view digits, int firstWeight) {
        int sum = 0;
        for (size_t i = 0; i < digits.size(); ++i) sum += (digits[i] - '0') * (firstWeight - static_cast<int>(i));
        // The outer % 11 turns 11 into 0 when the sum divides evenly; a check of 10 has no digit
        // and becomes X.
        const int check = (11 - sum % 11) % 11;
        return check == 10 ? 'X' : static_cast<char>('0' + check);
    };
    if (ean.starts_with("978")) return std::string(ean.substr(3, 9)) + mod11(ean.substr(3, 9), 10);
    if (ean.starts_with("977")) return std::string(ean.substr(3, 7)) + mod11(ean.substr(3, 7), 8);
    return {};
}

// Undoes the zero suppression: the last of the six digits tells where the zeros go. Number system
// 0 with 425261 ends in 1, so it becomes 0, 42, 1, 0000, 526 and then check digit 4: 042100005264.
// six must hold exactly six digits; the result has twelve.
std::string UpcEToUpcA(char numberSystem, std::string_view six)
{
    std::string a(1, numberSystem);
    const char last = six[5];
    if (last <= '2') a += std::string(six.substr(0, 2)) + last + "0000" + std::string(six.substr(2, 3));
    else if (last == '3') a += std::string(six.substr(0, 3)) + "00000" + std::string(six.substr(3, 2));
    else if (last == '4') a += std::string(six.substr(0, 4)) + "00000" + six[4];
    else a += std::string(six.substr(0, 5)) + "0000" + last;
    return a + ccd::EanCheckDigit(a);
}

// In these scan modes Decode_Ean13 accepts its symbols whatever the read settings of EAN-13 and
// UPC-A say.
bool FixedList() { return Ccd_ScanMode() == 7 || Ccd_ScanMode() == 8; }

}  // namespace

int Decode_Ean13(const BYTE* widths, int n)
{
    if (n < 52) return kCcdNotFound;
    const int module = SymbolModule(widths, n, 59, 95);
    // The 59 elements are guard 3, six digits of 4, middle guard 5, six digits of 4 and guard 3,
    // which puts the guards at 0, 27 and 56 and the digits at 3 and 32.
    if (module == 0 || !ccd::EanGuard(widths + 27, 5, module) || !ccd::EanGuard(widths + 56, 3, module) ||
        !QuietOrAddOn(widths + 59, module))
        return kCcdNotFound;
    Digits left;
    Digits right;
    if (!ReadDigits(widths + 3, 6, true, left) || !ReadDigits(widths + 32, 6, false, right)) return kCcdNotFound;
    // The first digit has no elements of its own; the mix of odd and even digits on the left gives
    // it. A mix that is not in the table rejects the symbol.
    const auto first = std::find(kEan13Parity.begin(), kEan13Parity.end(), left.parity);
    if (first == kEan13Parity.end()) return kCcdNotFound;
    std::string digits = static_cast<char>('0' + (first - kEan13Parity.begin())) + left.text + right.text;
    if (ccd::EanCheckDigit(std::string_view(digits).substr(0, 12)) != digits.back()) return kCcdNotFound;

    // A leading 0 is a UPC-A symbol, read as UPC-A when that is on.
    const bool upcA = digits[0] == '0' && (Ccd_ReadEnabled(kUpcA) || FixedList());
    const int group = upcA ? kUpcA : kEan13;
    // With UPC-A off, a symbol with a leading 0 still passes as EAN-13 and keeps its 13 digits.
    if (!upcA && !Ccd_ReadEnabled(kEan13) && !FixedList()) return kCcdNotFound;
    // The group has to be settled first, since its record says which supplements are allowed.
    const std::string addOn = ccd::ReadAddOn(widths + 59, n - 59, module, group);
    if (upcA) {
        const int set = Ccd_Symbology(kUpcA).extras[kTruncateSetByte];
        // 0012345678905 is sent as 012345678905 by default, as 12345678905 with
        // kTruncateLeadingZero, and with all 13 digits with kExpandToEan13.
        if (set != kExpandToEan13) digits.erase(0, 1);
        if (set == kTruncateLeadingZero && digits[0] == '0') digits.erase(0, 1);
    } else if (Ccd_Symbology(kEan13).extras[kIsbnByte] == 1) {
        // Goes round EmitEan, which could drop the last character as an EAN check digit, though
        // here it is the ISBN or ISSN check character.
        if (const std::string isbn = Isbn(digits); !isbn.empty()) return Ccd_Emit(kEan13, isbn + addOn);
    }
    return ccd::EmitEan(group, digits, addOn);
}

int Decode_Ean8(const BYTE* widths, int n)
{
    if (n < 36) return kCcdNotFound;
    const int module = SymbolModule(widths, n, 43, 67);
    // Guards of 3, 5 and 3 elements stand around two halves of four digits, so the halves start at
    // 3 and 24.
    if (module == 0 || !ccd::EanGuard(widths + 19, 5, module) || !ccd::EanGuard(widths + 40, 3, module) ||
        !QuietOrAddOn(widths + 43, module))
        return kCcdNotFound;
    Digits digits;
    // Both halves go into the same Digits, the second appended to the first.
    if (!ReadDigits(widths + 3, 4, false, digits) || !ReadDigits(widths + 24, 4, false, digits)) return kCcdNotFound;
    if (ccd::EanCheckDigit(std::string_view(digits.text).substr(0, 7)) != digits.text.back()) return kCcdNotFound;
    const std::string addOn = ccd::ReadAddOn(widths + 43, n - 43, module, kEan8);
    // Expansion sends the EAN-13 form; the truncate set then works on what is sent.
    if (Ccd_Symbology(kEan8).extras[kExpansionByte] == 1) digits.text.insert(0, "00000");
    const int set = Ccd_Symbology(kEan8).extras[kTruncateSetByte];
    // After expansion the leading zero is padding, and just one is removed: 0000096385074 becomes
    // 000096385074.
    if (set == kTruncateLeadingZero && digits.text[0] == '0') digits.text.erase(0, 1);
    // The size test keeps an already expanded text from being padded twice. The check digit stays
    // right, because its weights count from the right and the zeros go in on the left.
    if (set == kExpandToEan13 && digits.text.size() == 8) digits.text.insert(0, "00000");
    return ccd::EmitEan(kEan8, digits.text, addOn);
}

// Reads six digits between a start guard of 3 elements and an end guard of 6. Number system and
// check digit are found only in the parity of those digits, so the check digit is confirmed by
// expanding to UPC-A and computing it there.
int Decode_UpcE(const BYTE* widths, int n)
{
    if (n < 32) return kCcdNotFound;
    const int module = SymbolModule(widths, n, 33, 51);
    if (module == 0 || !ccd::EanGuard(widths + 27, 6, module) || !QuietOrAddOn(widths + 33, module))
        return kCcdNotFound;
    Digits six;
    if (!ReadDigits(widths + 3, 6, true, six)) return kCcdNotFound;
    const CCD_SYMBOLOGY& record = Ccd_Symbology(kUpcE);
    int numberSystem = -1;
    int check = -1;
    for (int c = 0; c < 10; ++c) {
        if (kUpcEParity[static_cast<size_t>(c)] == six.parity) numberSystem = 0, check = c;
        // Table entries have their highest bit set and their complements have it clear, so a
        // parity can match just one number system and one check digit. 0b101100 is system 0 with
        // check 4; 0b010011 is system 1 with check 4.
        if ((kUpcEParity[static_cast<size_t>(c)] ^ 0b111111) == six.parity) numberSystem = 1, check = c;
    }
    if (numberSystem < 0 || (numberSystem == 1 && record.extras[kUpcE1Byte] != 1)) return kCcdNotFound;
    const std::string upcA = UpcEToUpcA(static_cast<char>('0' + numberSystem), six.text);
    if (upcA.back() != '0' + check) return kCcdNotFound;
    const std::string addOn = ccd::ReadAddOn(widths + 33, n - 33, module, kUpcE);
    std::string digits = static_cast<char>('0' + numberSystem) + six.text + upcA.back();
    // Expansion sends the UPC-A form; the truncate set then works on what is sent.
    if (record.extras[kExpansionByte] == 1) digits = upcA;
    switch (record.extras[kTruncateSetByte]) {
    case kTruncateLeadingZero:
        if (digits[0] == '0') digits.erase(0, 1);
        break;
    // Both expansions start again from upcA, so they give the same text whether or not the
    // expansion setting has replaced digits. The texts built here end in the check digit, which
    // EmitEan relies on.
    case kExpandToEan13:
        digits = "0" + upcA;
        break;
    case kExpandToUpcA:
        digits = upcA;
        break;
    default:
        break;
    }
    return ccd::EmitEan(kUpcE, digits, addOn);
}

namespace {

// Guard, left digits (with their even marks), middle guard, right digits, guard.
Modules TwoHalves(std::string_view left, int leftParity, std::string_view right)
{
    Modules modules = {1, 1, 1};
    for (size_t i = 0; i < left.size(); ++i)
        ccd::AppendEanDigit(modules, left[i] - '0', (leftParity >> (left.size() - 1 - i)) & 1, false);
    modules.insert(modules.end(), {1, 1, 1, 1, 1});
    for (char c : right) ccd::AppendEanDigit(modules, c - '0', false, true);
    modules.insert(modules.end(), {1, 1, 1});
    return modules;
}

}  // namespace

// The unnamed flag has no effect: the length decides. Twelve digits are completed with a check
// digit, thirteen must already end in the right one.
std::optional<Modules> Render_Ean13(std::string_view text, bool, std::string& error)
{
    std::string given, addOn;
    if (!ccd::SplitAddOn(text, given, addOn, error)) return std::nullopt;
    const auto digits = ccd::EanDigits(given, 13, error);
    if (!digits) return std::nullopt;
    // The first digit is not drawn; it only selects the parity of the six digits after it.
    Modules modules = TwoHalves(std::string_view(*digits).substr(1, 6), kEan13Parity[static_cast<size_t>((*digits)[0] - '0')],
                                std::string_view(*digits).substr(7, 6));
    ccd::AppendAddOn(modules, addOn);
    return modules;
}

std::optional<Modules> Render_UpcA(std::string_view text, bool withCheck, std::string& error)
{
    // The added 0 makes 11 digits into 12, or 12 into 13, so EanDigits completes or verifies them
    // as for EAN-13. An add-on after '+' is passed through untouched.
    return Render_Ean13("0" + std::string(text), withCheck, error);
}

std::optional<Modules> Render_Ean8(std::string_view text, bool, std::string& error)
{
    std::string given, addOn;
    if (!ccd::SplitAddOn(text, given, addOn, error)) return std::nullopt;
    const auto digits = ccd::EanDigits(given, 8, error);
    if (!digits) return std::nullopt;
    // Parity 0 draws the left half from the odd set alone, the only one Decode_Ean8 accepts.
    Modules modules = TwoHalves(std::string_view(*digits).substr(0, 4), 0, std::string_view(*digits).substr(4, 4));
    ccd::AppendAddOn(modules, addOn);
    return modules;
}

std::optional<Modules> Render_UpcE(std::string_view text, bool, std::string& error)
{
    // Number system and six digits, with or without the check digit.
    std::string given, addOn;
    if (!ccd::SplitAddOn(text, given, addOn, error)) return std::nullopt;
    // The size is tested before given[0] is read, so empty text ends here with the error.
    if ((given.size() != 7 && given.size() != 8) || (given[0] != '0' && given[0] != '1')) {
        error = "UPC-E takes its number system (0 or 1) and six digits, and may take its check digit";
        return std::nullopt;
    }
    const std::string upcA = UpcEToUpcA(given[0], std::string_view(given).substr(1, 6));
    if (given.size() == 8 && given[7] != upcA.back()) {
        error = "UPC-E check digit is wrong";
        return std::nullopt;
    }
    // The check digit is not drawn but chooses the parity, which number system 1 inverts.
    int parity = kUpcEParity[static_cast<size_t>(upcA.back() - '0')];
    if (given[0] == '1') parity ^= 0b111111;
    Modules modules = {1, 1, 1};
    for (size_t i = 1; i <= 6; ++i) ccd::AppendEanDigit(modules, given[i] - '0', (parity >> (6 - i)) & 1, false);
    modules.insert(modules.end(), {1, 1, 1, 1, 1, 1});
    ccd::AppendAddOn(modules, addOn);
    return modules;
}
