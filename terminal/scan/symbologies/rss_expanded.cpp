// RSS Expanded: decoder and renderer. Pairs of characters around finders carry AI element
// strings; a line that shows only some pairs is completed from the lines that follow it.
#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>

#include "terminal/kernel/boot/sys_delay.h"
#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_decode_output.h"
#include "terminal/scan/symbologies/element_widths.h"
#include "terminal/scan/symbologies/rss_common.h"
#include "terminal/scan/symbologies/rss_expanded_data.h"
#include "terminal/scan/symbologies/symbologies.h"

namespace {

constexpr int kGroup = 31;
constexpr int kFewestWidths = 11;
constexpr int kElements = 8;
constexpr int kFinderElements = 5;
constexpr int kFinderModules = 15;
constexpr int kCheckModulus = 211;
constexpr int kMaxSymbolCharacters = 22;
constexpr int kMaxLinesWithoutProgress = 30;
constexpr std::initializer_list<int> kFurtherLinePasses = {1, 6, 7, 8};
constexpr int kLineWaits = 10;
constexpr unsigned kLineWaitMs = 10;

constexpr ccd::RssGroup kGroups[] = {
    {0, 12, 7, 87, 4}, {348, 10, 5, 52, 20}, {1388, 8, 4, 30, 52}, {2948, 6, 3, 10, 104}, {3988, 4, 1, 1, 204},
};
constexpr ccd::RssCharacterSet kCharacters = {17, kElements, true, true, kGroups, 5};

// Finders A to F, read from the pair's left character on; a pair at an odd place shows its
// finder reversed. A finder's id: letter x 2 + 1 when reversed.
constexpr BYTE kFinders[6][kFinderElements] = {
    {1, 8, 4, 1, 1}, {3, 6, 4, 1, 1}, {3, 4, 6, 1, 1}, {3, 2, 8, 1, 1}, {2, 6, 5, 1, 1}, {2, 2, 9, 1, 1},
};
constexpr BYTE kFinderHeads[6][4] = {
    {1, 8, 4, 1}, {3, 6, 4, 1}, {3, 4, 6, 1}, {3, 2, 8, 1}, {2, 6, 5, 1}, {2, 2, 9, 1},
};
// The finders of a symbol of 2 to 11 pairs, by id.
constexpr std::array<std::array<int, 11>, 10> kSequences = {{
    {0, 1},
    {0, 3, 2},
    {0, 5, 2, 7},
    {0, 9, 2, 7, 4},
    {0, 9, 2, 7, 6, 11},
    {0, 9, 2, 7, 8, 11, 10},
    {0, 1, 2, 3, 4, 5, 6, 7},
    {0, 1, 2, 3, 4, 5, 6, 9, 8},
    {0, 1, 2, 3, 4, 5, 6, 9, 10, 11},
    {0, 1, 2, 3, 4, 7, 6, 9, 8, 11, 10},
}};

struct CharacterRead {
    int value = -1;
    std::array<int, ccd::kRssMaxElements> modules{};
    bool operator==(const CharacterRead& other) const { return value == other.value; }
};

struct PairRead {
    std::optional<CharacterRead> left;   // the check character in the first pair
    std::optional<CharacterRead> right;
};

// The pairs read so far, by finder id, from one line or several.
class Assembly {
public:
    // Reads every pair the widths show (w[0] a bar); whether anything new was learnt.
    bool Add(const BYTE* w, int n);
    // The element string once every character is known and the check agrees.
    std::optional<std::string> Complete() const;
    bool Empty() const { return pairs_.empty(); }
    // The characters known.
    int Known() const
    {
        int count = 0;
        for (const auto& [id, pair] : pairs_) count += (pair.left ? 1 : 0) + (pair.right ? 1 : 0);
        return count;
    }

private:
    bool Learn(std::optional<CharacterRead>& known, const std::optional<CharacterRead>& read);
    std::map<int, PairRead> pairs_;
};

std::optional<CharacterRead> ReadCharacter(const BYTE* w, bool reversed, double module)
{
    std::array<BYTE, kElements> elements{};
    if (reversed) std::reverse_copy(w, w + kElements, elements.begin());
    else std::copy(w, w + kElements, elements.begin());
    const double width = ccd::Sum(elements.data(), kElements) / module;
    if (width < kCharacters.modules * 0.85 || width > kCharacters.modules * 1.15) return std::nullopt;
    CharacterRead read;
    if (!ccd::RssCharacterModules(elements.data(), kElements, kCharacters.modules, 0, read.modules.data())) return std::nullopt;
    read.value = ccd::RssCharacterValue(kCharacters, read.modules.data());
    if (read.value < 0) return std::nullopt;
    return read;
}

bool Assembly::Learn(std::optional<CharacterRead>& known, const std::optional<CharacterRead>& read)
{
    if (!read || known == read) return false;
    known = read;  // a character read differently from before: the check decides in the end
    return true;
}

bool Assembly::Add(const BYTE* w, int n)
{
    bool learnt = false;
    for (int i = 1; i + kFinderElements <= n; ++i) {
        const bool reversed = i % 2 == 0;  // a finder that opens with a bar is shown reversed
        std::array<BYTE, kFinderElements> finder{};
        if (reversed) std::reverse_copy(w + i, w + i + kFinderElements, finder.begin());
        else std::copy(w + i, w + i + kFinderElements, finder.begin());
        if (std::any_of(finder.begin(), finder.end(), [](BYTE b) { return b >= kCcdWidthQuiet; })) continue;
        // The first four elements identify the finder; its last, a single module, may widen
        // into the white before the right guard.
        const int letter = ccd::MatchPattern(finder.data(), 4, kFinderModules - 1, &kFinderHeads[0][0], 6);
        if (letter < 0) continue;
        const double module = ccd::Sum(finder.data(), 4) / static_cast<double>(kFinderModules - 1);
        PairRead read;
        if (i >= kElements) read.left = ReadCharacter(w + i - kElements, false, module);
        if (i + kFinderElements + kElements <= n) read.right = ReadCharacter(w + i + kFinderElements, true, module);
        // A pair is taken whole, or as the last pair that ends at the right guard: a finder and a
        // character alone are too easily seen in other barcodes.
        int guard = i + kFinderElements;  // the guard's bar, after a white when the finder ends in a bar
        if (guard % 2 == 1 && guard < n && w[guard] <= 6 * module) ++guard;
        const bool endsAtGuard = guard % 2 == 0 && guard + 1 < n && w[guard] <= 2 * module &&
                                 Ccd_IsQuiet(w[guard + 1], static_cast<int>(5 * module));
        const BYTE last = finder[kFinderElements - 1];
        if (last > 2 * module && !(endsAtGuard && !reversed)) continue;
        if (!read.left || (!read.right && !endsAtGuard)) continue;
        PairRead& known = pairs_[letter * 2 + (reversed ? 1 : 0)];
        learnt |= Learn(known.left, read.left);
        learnt |= Learn(known.right, read.right);
        i += kFinderElements - 1;
    }
    return learnt;
}

std::optional<std::string> Assembly::Complete() const
{
    const auto first = pairs_.find(0);
    if (first == pairs_.end() || !first->second.left) return std::nullopt;
    const int check = first->second.left->value;
    const int symbolCharacters = check / kCheckModulus + 4;
    if (symbolCharacters > kMaxSymbolCharacters) return std::nullopt;
    const int pairCount = (symbolCharacters + 1) / 2;
    const auto& sequence = kSequences[static_cast<size_t>(pairCount - 2)];
    std::vector<const CharacterRead*> data;  // data characters 1 to s - 1 with their weight rows
    std::vector<int> rows;
    for (int p = 0; p < pairCount; ++p) {
        const int id = sequence[static_cast<size_t>(p)];
        const auto pair = pairs_.find(id);
        if (pair == pairs_.end()) return std::nullopt;
        for (int side = 0; side < 2; ++side) {
            const int k = 2 * p + side;  // the symbol character's place, 0 the check
            if (k == 0 || k >= symbolCharacters) continue;
            const std::optional<CharacterRead>& c = side == 0 ? pair->second.left : pair->second.right;
            if (!c) return std::nullopt;
            data.push_back(&*c);
            rows.push_back(4 * (id / 2) + 2 * (p % 2) + side - 1);
        }
    }
    int sum = 0;
    for (size_t c = 0; c < data.size(); ++c) {
        int weight = 1;
        for (int k = 0; k < kElements * rows[c]; ++k) weight = weight * 3 % kCheckModulus;
        for (int e = 0; e < kElements; ++e, weight = weight * 3 % kCheckModulus)
            sum += data[c]->modules[static_cast<size_t>(e)] * weight;
    }
    if (kCheckModulus * (symbolCharacters - 4) + sum % kCheckModulus != check) return std::nullopt;
    std::vector<bool> bits;
    for (const CharacterRead* c : data)
        for (int b = 11; b >= 0; --b) bits.push_back(((c->value >> b) & 1) != 0);
    return ccd::RssExpandedDecodeBits(bits);
}

// Takes further lines into the assembly until it completes; 0 when no further line came.
std::optional<std::string> CompleteFromFurtherLines(Assembly& assembly, bool& noFurtherLine)
{
    std::array<BYTE, kCcdMaxWidths + 1> widths{};
    std::array<BYTE, kCcdMaxWidths + 1> reversed{};
    for (int idle = 0; idle < kMaxLinesWithoutProgress;) {
        // The reader delivers lines one after another; one that does not come within a few
        // capture periods is not coming.
        for (int wait = 0; wait < kLineWaits && !Ccd_LineWaiting(); ++wait) Kernel_SysDelay(kLineWaitMs);
        if (!Ccd_TakeLine()) {
            noFurtherLine = true;
            return std::nullopt;
        }
        bool learnt = false;
        for (int pass : kFurtherLinePasses) {
            const int n = Ccd_ExtractWidths(widths.data(), 0, kCcdLineSamples, pass);
            if (n < kFewestWidths) continue;
            Ccd_ReverseWidths(reversed.data(), widths.data(), n);
            learnt |= assembly.Add(widths.data() + 1, n - 1);
            learnt |= assembly.Add(reversed.data() + 1, n - 1);
            if (auto text = assembly.Complete()) return text;
        }
        idle = learnt ? 0 : idle + 1;
    }
    return std::nullopt;
}

}  // namespace

int Decode_RssExpanded(const BYTE* widths, int n)
{
    if (n < kFewestWidths) return kCcdNotFound;
    // The line both ways: a part of a symbol read backward can look like pairs read forward.
    Assembly forward, backward;
    forward.Add(widths, n);
    std::array<BYTE, kCcdMaxWidths + 2> reversed{};
    Ccd_ReverseWidths(reversed.data(), widths - 1, n + 1);
    backward.Add(reversed.data() + 1, n);
    // The whole line has been looked at: no later start holds more, unless the dispatch steps
    // one element at a time for inverted images, where the next start sees the colours swapped.
    if (forward.Empty() && backward.Empty()) return Ccd_InvertImage() ? kCcdNotFound : kCcdTryNext;
    Assembly& assembly = backward.Known() > forward.Known() ? backward : forward;
    auto text = assembly.Complete();
    if (!text) {
        bool noFurtherLine = false;
        text = CompleteFromFurtherLines(assembly, noFurtherLine);
        if (!text) return noFurtherLine ? kCcdNoFurtherLine : kCcdNotFound;
    }
    return text->empty() ? kCcdNotFound : ccd::EmitRss(kGroup, *text);
}

std::optional<Modules> Render_RssExpanded(std::string_view text, bool, std::string& error)
{
    const auto elementString = ccd::RssElementStringOf(text, error);
    if (!elementString) return std::nullopt;
    const auto bits = ccd::RssExpandedEncodeBits(*elementString, error);
    if (!bits) return std::nullopt;
    const int dataCharacters = static_cast<int>(bits->size()) / 12;
    const int symbolCharacters = dataCharacters + 1;
    const int pairCount = (symbolCharacters + 1) / 2;
    const auto& sequence = kSequences[static_cast<size_t>(pairCount - 2)];
    std::vector<std::array<int, ccd::kRssMaxElements>> characters(static_cast<size_t>(symbolCharacters));
    int sum = 0;
    for (int k = 1; k < symbolCharacters; ++k) {
        int value = 0;
        for (int b = 0; b < 12; ++b) value = (value << 1) | ((*bits)[static_cast<size_t>((k - 1) * 12 + b)] ? 1 : 0);
        characters[static_cast<size_t>(k)] = ccd::RssCharacterWidths(kCharacters, value);
        const int p = k / 2;
        const int row = 4 * (sequence[static_cast<size_t>(p)] / 2) + 2 * (p % 2) + k % 2 - 1;
        int weight = 1;
        for (int i = 0; i < kElements * row; ++i) weight = weight * 3 % kCheckModulus;
        for (int e = 0; e < kElements; ++e, weight = weight * 3 % kCheckModulus)
            sum += characters[static_cast<size_t>(k)][static_cast<size_t>(e)] * weight;
    }
    characters[0] = ccd::RssCharacterWidths(kCharacters, kCheckModulus * (symbolCharacters - 4) + sum % kCheckModulus);
    Modules out = {1};  // the left guard's bar
    for (int p = 0; p < pairCount; ++p) {
        const auto& left = characters[static_cast<size_t>(2 * p)];
        out.insert(out.end(), left.begin(), left.begin() + kElements);
        const int id = sequence[static_cast<size_t>(p)];
        const BYTE* finder = kFinders[id / 2];
        for (int e = 0; e < kFinderElements; ++e) out.push_back(finder[id % 2 ? kFinderElements - 1 - e : e]);
        if (2 * p + 1 < symbolCharacters) {
            const auto& right = characters[static_cast<size_t>(2 * p + 1)];
            for (int e = kElements - 1; e >= 0; --e) out.push_back(static_cast<BYTE>(right[static_cast<size_t>(e)]));
        }
    }
    // The right guard: a bar of one module after a white of one.
    if (out.size() % 2 == 1) out.push_back(1);
    out.push_back(1);
    return out;
}
