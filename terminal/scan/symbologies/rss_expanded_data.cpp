// RSS Expanded data bits: the encodation methods and the numeric, alphanumeric and ISO 646 modes.
#include "terminal/scan/symbologies/rss_expanded_data.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "terminal/scan/symbologies/rss_common.h"

namespace ccd {

namespace {

// Turns the data bits of a symbol into an element string and back, and bracketed text into an
// element string. Decoding reads the leading method bits, expands a compressed head (GTIN, weight,
// price or date) and gives what is left to a mode machine that starts in numeric mode. One reader
// with a moving position passes through the helpers, so each must consume exactly its own bits
// before the next runs. Encoding mirrors this with two methods, general data alone or after a
// GTIN, and fills in the length bits last.
constexpr char kGs = '\x1d';
constexpr int kDataCharacterBits = 12;
constexpr int kMaxDataCharacters = 21;
// A date packs as year * 384 + (month - 1) * 32 + day, so the largest is 99 * 384 + 11 * 32 + 31 =
// 38399 and the next value means no date.
constexpr int kNoDate = 38400;
// The 8-bit ISO 646 characters, from value 232 on.
constexpr std::string_view kIsoSymbols = "!\"%&'()*+,-./:;<=>?_ ";
// The 6-bit alphanumeric symbols after the letters, from value 58 on.
constexpr std::string_view kAlphaSymbols = "*,-./";

enum class Mode { kNumeric, kAlpha, kIso };

// Reads numbers with the highest bit first. It keeps a reference, so the vector must outlive it,
// and it checks no bounds: callers test Left() first, because a position past the end would make
// that unsigned count wrap.
class BitReader {
public:
    explicit BitReader(const std::vector<bool>& bits) : bits_(bits) {}
    size_t Left() const { return bits_.size() - at_; }
    int Peek(int n) const
    {
        int v = 0;
        for (int i = 0; i < n; ++i) v = (v << 1) | (bits_[at_ + static_cast<size_t>(i)] ? 1 : 0);
        return v;
    }
    int Read(int n)
    {
        const int v = Peek(n);
        at_ += static_cast<size_t>(n);
        return v;
    }
    void Skip(int n) { at_ += static_cast<size_t>(n); }

private:
    const std::vector<bool>& bits_;
    size_t at_ = 0;
};

// Fills with zeros up to count digits but never cuts: 7 with count 3 gives "007", a longer value
// keeps all its digits.
std::string Digits(long value, int count)
{
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < count) s.insert(0, static_cast<size_t>(count) - s.size(), '0');
    return s;
}

// Twelve GTIN digits in four groups of ten bits after a given first digit: "01" and 14 digits.
std::optional<std::string> ReadGtin(BitReader& in, std::string first)
{
    if (in.Left() < 40) return std::nullopt;
    for (int g = 0; g < 4; ++g) {
        // Ten bits reach 1023, so 1000 to 1023 are no three digits and fail the symbol. After "9",
        // the groups 889, 876, 543 and 210 give 9889876543210.
        const int v = in.Read(10);
        if (v > 999) return std::nullopt;
        first += Digits(v, 3);
    }
    // The bits carry no check digit; it is worked out from the 13 digits.
    return "01" + first + RssGtinCheck(first);
}

// The general-purpose data from here to the end; GS for each FNC1, a final one dropped.
std::optional<std::string> ReadGeneral(BitReader& in)
{
    std::string out;
    Mode mode = Mode::kNumeric;
    auto fnc1 = [&] {
        out += kGs;
        mode = Mode::kNumeric;
    };
    for (;;) {
        const size_t left = in.Left();
        if (mode == Mode::kNumeric) {
            if (left >= 7) {
                // Pairs are stored with 8 added, so four leading zero bits cannot begin a pair and
                // are free to mean the switch to alphanumeric.
                if (in.Peek(4) == 0) {
                    in.Skip(4);
                    mode = Mode::kAlpha;
                    continue;
                }
                // Two base-11 digits, where 10 is FNC1: the bits 0101010 are 42, less 8 is 34, and
                // 34 = 3 * 11 + 1 gives "31".
                const int v = in.Read(7) - 8;
                if (v < 0 || v > 120) return std::nullopt;
                for (int d : {v / 11, v % 11}) {
                    if (d == 10) out += kGs;
                    else out += static_cast<char>('0' + d);
                }
                continue;
            }
            // With 4 to 6 bits left no pair fits. Four bits then hold a single last digit plus
            // one, and 0 means there is none.
            if (left >= 4) {
                const int v = in.Read(4);
                if (v > 10) return std::nullopt;
                if (v > 0) out += static_cast<char>('0' + v - 1);
            }
            break;
        }
        if (left < 3) break;
        if (in.Peek(3) == 0) {
            in.Skip(3);
            mode = Mode::kNumeric;
            continue;
        }
        if (left < 5) break;
        const int five = in.Peek(5);
        // The same five bits switch between the two text modes in either direction. They also
        // serve as padding: repeated to the end, they flip the mode and add no character.
        if (five == 0b00100) {
            in.Skip(5);
            mode = mode == Mode::kAlpha ? Mode::kIso : Mode::kAlpha;
            continue;
        }
        if (five >= 5 && five <= 14) {
            in.Skip(5);
            out += static_cast<char>('0' + five - 5);
            continue;
        }
        if (five == 15) {
            in.Skip(5);
            fnc1();
            continue;
        }
        // Codes of 6 bits start at 32, so their first five bits are 16 or more and never clash
        // with the digits and FNC1 handled above.
        if (mode == Mode::kAlpha) {
            if (left < 6) break;
            const int v = in.Read(6);
            if (v >= 32 && v <= 57) out += static_cast<char>('A' + v - 32);
            else if (v >= 58 && v <= 62) out += kAlphaSymbols[static_cast<size_t>(v - 58)];
            else return std::nullopt;
            continue;
        }
        // Letters take 7 bits, 64 to 89 for capitals and 90 to 115 for small ones. The 8-bit
        // symbols start at 232, whose first seven bits are 116, so the two lengths can be told
        // apart.
        if (left >= 7 && in.Peek(7) >= 64 && in.Peek(7) <= 115) {
            const int v = in.Read(7);
            out += static_cast<char>(v < 90 ? 'A' + v - 64 : 'a' + v - 90);
            continue;
        }
        if (left < 8) break;
        const int v = in.Read(8);
        if (v < 232 || v > 252) return std::nullopt;
        out += kIsoSymbols[static_cast<size_t>(v - 232)];
    }
    // An odd last digit is written as a pair with FNC1, which would leave a GS that separates
    // nothing.
    if (!out.empty() && out.back() == kGs) out.pop_back();
    return out;
}

std::optional<std::string> WithGeneral(std::optional<std::string> head, BitReader& in)
{
    if (!head) return std::nullopt;
    const auto rest = ReadGeneral(in);
    if (!rest) return std::nullopt;
    return *head + *rest;
}

// Compressed weight and date: (01) with indicator 9, (310x) or (320x), and a date AI.
std::optional<std::string> ReadWeightAndDate(BitReader& in, int form)
{
    const auto gtin = ReadGtin(in, "9");
    if (!gtin || in.Left() < 36) return std::nullopt;
    const long weight = in.Read(20);
    const int date = in.Read(16);
    static constexpr const char* kDateAis[] = {"11", "13", "15", "17"};
    // The lowest bit of form picks 310 or 320. The first of the weight's six decimal digits
    // completes the AI: 301234 with an even form gives "3103" and "001234".
    std::string out = *gtin + (form % 2 == 0 ? "310" : "320") + std::to_string(weight / 100000) + Digits(weight % 100000, 6);
    if (date != kNoDate) {
        if (date / 384 > 99 || (date / 32) % 12 + 1 > 12) return std::nullopt;
        // The upper bits of form pick the date AI. A date of 9295 is 24 * 384 + 2 * 32 + 15 and
        // gives "240315".
        out += std::string(kDateAis[form / 2]) + Digits(date / 384, 2) + Digits((date / 32) % 12 + 1, 2) + Digits(date % 32, 2);
    }
    return out;
}

}  // namespace

std::optional<std::string> RssExpandedDecodeBits(const std::vector<bool>& bits)
{
    BitReader in(bits);
    // No path below reads more than 8 bits before the next length check, so this one test covers
    // all the method bits.
    if (in.Left() < 2 * kDataCharacterBits) return std::nullopt;
    in.Skip(1);  // the linkage flag: no composite part is read
    if (in.Read(1) == 1) {
        in.Skip(2);  // the variable length field
        // The first digit is read before the four groups, and the whole GTIN before the general
        // data, because the nested calls run from the inside out.
        return WithGeneral(ReadGtin(in, std::to_string(in.Read(4))), in);
    }
    if (in.Read(1) == 0) {
        in.Skip(2);
        return ReadGeneral(in);
    }
    if (in.Read(1) == 0) {
        const bool pounds = in.Read(1) == 1;
        const auto gtin = ReadGtin(in, "9");
        if (!gtin || in.Left() < 15) return std::nullopt;
        const int weight = in.Read(15);
        if (!pounds) return *gtin + "3103" + Digits(weight, 6);
        // One 15-bit number covers two AIs: 9999 gives 3202 with 009999, while 10500 gives 3203
        // with 000500.
        return *gtin + (weight < 10000 ? "3202" + Digits(weight, 6) : "3203" + Digits(weight - 10000, 6));
    }
    if (in.Read(1) == 1) return ReadWeightAndDate(in, in.Read(3));
    const bool currency = in.Read(1) == 1;
    in.Skip(2);
    auto head = ReadGtin(in, "9");
    // The price head needs 2 bits for the decimals, and 10 more for the currency code when there
    // is one.
    if (!head || in.Left() < (currency ? 12u : 2u)) return std::nullopt;
    const int decimals = in.Read(2);
    *head += (currency ? "393" : "392") + std::to_string(decimals);
    if (currency) {
        const int code = in.Read(10);
        if (code > 999) return std::nullopt;
        *head += Digits(code, 3);
    }
    // The amount itself opens the general data, so it must follow the AI with no GS between.
    return WithGeneral(head, in);
}

namespace {

class BitWriter {
public:
    void Put(int value, int n)
    {
        for (int i = n - 1; i >= 0; --i) bits.push_back(((value >> i) & 1) != 0);
    }
    std::vector<bool> bits;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool InAlpha(char c) { return IsDigit(c) || c == kGs || (c >= 'A' && c <= 'Z') || kAlphaSymbols.find(c) != std::string_view::npos; }
bool InIso(char c)
{
    return IsDigit(c) || c == kGs || std::isalpha(static_cast<unsigned char>(c)) || kIsoSymbols.find(c) != std::string_view::npos;
}

// Whether the characters from at suit numeric mode: a run of digits (FNC1 among them) of at
// least four, or the rest of the data when it is digits.
bool NumericAhead(std::string_view s, size_t at)
{
    size_t k = at;
    while (k < s.size() && (IsDigit(s[k]) || s[k] == kGs)) ++k;
    return k - at >= 4 || (k == s.size() && k - at >= 2);
}

// Each switch of mode leaves i where it is, so the same character is looked at again in the new
// mode. The final mode goes back to the caller, whose padding depends on it. On failure the bits
// written so far remain in out.
bool WriteGeneral(BitWriter& out, std::string_view s, Mode& mode, std::string& error)
{
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (!InIso(c)) {
            error = std::string("RSS Expanded cannot carry the character '") + c + "'";
            return false;
        }
        if (mode == Mode::kNumeric) {
            // Two GS cannot form a pair: 11 * 10 + 10 + 8 = 128 does not fit in 7 bits.
            const bool pairable = i + 1 < s.size() && (IsDigit(c) || c == kGs) && (IsDigit(s[i + 1]) || s[i + 1] == kGs) &&
                                  !(c == kGs && s[i + 1] == kGs);
            if (pairable) {
                const int a = c == kGs ? 10 : c - '0', b = s[i + 1] == kGs ? 10 : s[i + 1] - '0';
                out.Put(11 * a + b + 8, 7);
                i += 2;
                continue;
            }
            if (IsDigit(c) && i + 1 == s.size()) {
                out.Put(11 * (c - '0') + 10 + 8, 7);  // the last digit with an FNC1 that ends nothing
                ++i;
                continue;
            }
            // A GS at the very end separates nothing, so no bits are spent on it.
            if (c == kGs && i + 1 == s.size()) break;
            out.Put(0, 4);
            mode = Mode::kAlpha;
            continue;
        }
        if (NumericAhead(s, i)) {
            out.Put(0, 3);
            mode = Mode::kNumeric;
            continue;
        }
        if (IsDigit(c)) {
            out.Put(c - '0' + 5, 5);
        } else if (c == kGs) {
            out.Put(15, 5);
            // The reader falls back to numeric mode after this FNC1, so the writer must do the
            // same or the following bits are misread.
            mode = Mode::kNumeric;
        } else if (mode == Mode::kAlpha && InAlpha(c)) {
            out.Put(c >= 'A' && c <= 'Z' ? c - 'A' + 32 : 58 + static_cast<int>(kAlphaSymbols.find(c)), 6);
        } else if (mode == Mode::kAlpha) {
            out.Put(0b00100, 5);
            mode = Mode::kIso;
            continue;
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            out.Put(c <= 'Z' ? c - 'A' + 64 : c - 'a' + 90, 7);
        } else {
            out.Put(232 + static_cast<int>(kIsoSymbols.find(c)), 8);
        }
        ++i;
    }
    return true;
}

}  // namespace

std::optional<std::vector<bool>> RssExpandedEncodeBits(std::string_view s, std::string& error)
{
    BitWriter out;
    out.Put(0, 1);  // no composite part
    // The two length bits depend on the final size, so their place is kept and they are set at the
    // end.
    size_t variableLengthAt = 0;
    // The GTIN method drops the check digit, so it is used only when the digit is right. With a
    // wrong one the field goes out as general data, exactly as given.
    const bool gtin = s.size() >= 16 && s.starts_with("01") &&
                      std::all_of(s.begin() + 2, s.begin() + 16, IsDigit) && RssGtinCheck(s.substr(2, 13)) == s[15];
    if (gtin) {
        out.Put(1, 1);
        variableLengthAt = out.bits.size();
        out.Put(0, 2);
        out.Put(s[2] - '0', 4);
        for (size_t g = 0; g < 4; ++g) out.Put(std::stoi(std::string(s.substr(3 + 3 * g, 3))), 10);
        s.remove_prefix(16);
    } else {
        out.Put(0, 2);
        variableLengthAt = out.bits.size();
        out.Put(0, 2);
    }
    Mode mode = Mode::kNumeric;
    if (!WriteGeneral(out, s, mode, error)) return std::nullopt;
    const int characters = std::max<int>(3, static_cast<int>((out.bits.size() + kDataCharacterBits - 1) / kDataCharacterBits));
    if (characters > kMaxDataCharacters) {
        error = "RSS Expanded holds at most 21 data characters; the data needs " + std::to_string(characters);
        return std::nullopt;
    }
    const size_t size = static_cast<size_t>(characters * kDataCharacterBits);
    // In numeric mode the padding must first switch to text. With under 4 bits free no switch
    // fits, and the reader stops there by itself.
    if (mode == Mode::kNumeric && out.bits.size() + 4 <= size) out.Put(0, 4);
    while (out.bits.size() < size) out.Put(0b00100, 5);
    // Padding goes in five bits at a time and may overshoot, so the excess is cut.
    out.bits.resize(size);
    const int symbolCharacters = characters + 1;  // with the check character
    // The first bit tells an odd total and the second a total above 14: 14 data characters make 15
    // in all and set both.
    out.bits[variableLengthAt] = symbolCharacters % 2 == 1;
    out.bits[variableLengthAt + 1] = symbolCharacters > 14;
    return out.bits;
}

std::optional<std::string> RssElementStringOf(std::string_view text, std::string& error)
{
    // Lengths of AI and data together by the AI's first two digits, for the AIs of fixed length.
    struct Fixed {
        const char* prefix;
        size_t length;
    };
    static constexpr Fixed kFixed[] = {
        {"00", 20}, {"01", 16}, {"02", 16}, {"03", 16}, {"04", 18}, {"11", 8}, {"12", 8}, {"13", 8},
        {"14", 8},  {"15", 8},  {"16", 8},  {"17", 8},  {"18", 8},  {"19", 8}, {"20", 4}, {"31", 10},
        {"32", 10}, {"33", 10}, {"34", 10}, {"35", 10}, {"36", 10}, {"41", 16},
    };
    std::string out;
    while (!text.empty()) {
        // A bracket at position 3 to 5 means an AI of 2 to 4 digits.
        const size_t close = text.find(')');
        if (text[0] != '(' || close == std::string_view::npos || close < 3 || close > 5) {
            error = "RSS Expanded takes AIs in brackets with their data: (01)98898765432106(10)AB";
            return std::nullopt;
        }
        const std::string_view ai = text.substr(1, close - 1);
        text.remove_prefix(close + 1);
        const std::string_view data = text.substr(0, text.find('('));
        text.remove_prefix(data.size());
        if (!std::all_of(ai.begin(), ai.end(), IsDigit) || data.empty()) {
            error = "RSS Expanded: an AI is digits and has data";
            return std::nullopt;
        }
        // Two digits decide the length, so 3103 falls under "31" and needs 4 + 6 = 10 characters.
        const auto fixed = std::find_if(std::begin(kFixed), std::end(kFixed), [&](const Fixed& f) { return ai.starts_with(f.prefix); });
        if (fixed != std::end(kFixed) && ai.size() + data.size() != fixed->length) {
            error = "RSS Expanded: the data of AI " + std::string(ai) + " has the wrong length";
            return std::nullopt;
        }
        out += std::string(ai) + std::string(data);
        // Fixed-length fields end by count and need no GS: (10)AB(21)7 becomes 10AB, GS, 217,
        // while (01) is followed directly by the next AI.
        if (fixed == std::end(kFixed) && !text.empty()) out += kGs;
    }
    if (out.empty()) {
        error = "RSS Expanded needs data";
        return std::nullopt;
    }
    return out;
}

}  // namespace ccd
