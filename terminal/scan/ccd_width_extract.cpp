// Width extraction: turns the work line into bar and white widths by edge slope or by level.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "terminal/scan/ccd_capture.h"
#include "terminal/scan/ccd_widths.h"

namespace {

constexpr int kLevelPassMaxWidths = 506;

struct Edge {
    int tenths;   // position in tenths of a sample
    bool rising;  // white to bar (the work line has bars high)
    int strength = 0;
};

int HalfSamples(int tenths)
{
    const int half = (tenths * 2 + 5) / 10;
    return std::clamp(half, 1, static_cast<int>(kCcdWidthMax));
}

// Widths between alternating edges. A line that starts or ends in a bar loses that partial bar;
// a white that runs to the end of the range is a quiet zone.
int WidthsFromEdges(const std::vector<Edge>& edges, BYTE* widths)
{
    size_t first = 0;
    int leadingStart = -1;  // -1: the white runs to the start of the range
    if (first < edges.size() && !edges[first].rising) leadingStart = edges[first++].tenths;
    size_t last = edges.size();
    int trailingEnd = -1;
    if (last > first && edges[last - 1].rising) trailingEnd = edges[--last].tenths;
    if (last <= first) return 0;
    const size_t count = last - first;  // bars and whites between the first and the last edge
    if (count + 2 > static_cast<size_t>(kCcdMaxWidths)) return 0;
    int n = 0;
    widths[n++] = leadingStart < 0 ? kCcdWidthQuiet : static_cast<BYTE>(HalfSamples(edges[first].tenths - leadingStart));
    for (size_t i = first; i + 1 < last; ++i) widths[n++] = static_cast<BYTE>(HalfSamples(edges[i + 1].tenths - edges[i].tenths));
    widths[n++] = trailingEnd < 0 ? kCcdWidthQuiet : static_cast<BYTE>(HalfSamples(trailingEnd - edges[last - 1].tenths));
    widths[n] = kCcdWidthEnd;
    return n;
}

// Level crossings at min + (max - min) x percent, min and max taken over the middle half.
int LevelWidths(std::span<const uint16_t, kCcdLineSamples> line, BYTE* widths, int start, int end, int percent)
{
    const int quarter = (end - start) / 4;
    const auto [lo, hi] = std::minmax_element(line.begin() + start + quarter, line.begin() + end - quarter);
    const int level = *lo + (*hi - *lo) * percent / 100;
    if (*hi - *lo < 8) return 0;  // a flat line holds no code
    std::vector<Edge> edges;
    for (int i = start + 1; i < end; ++i) {
        const int a = line[static_cast<size_t>(i - 1)] - level;
        const int b = line[static_cast<size_t>(i)] - level;
        if ((a < 0) == (b < 0)) continue;
        const int tenths = (i - 1) * 10 + std::abs(a) * 10 / (std::abs(a) + std::abs(b));
        edges.push_back({tenths, b >= 0});
        if (edges.size() >= static_cast<size_t>(kLevelPassMaxWidths)) return 0;
    }
    return WidthsFromEdges(edges, widths);
}

// Edges where the slope filter 2s[i-4] + s[i-3] - s[i-1] - 2s[i] passes 2 x peak / divisor.
int SlopeWidths(std::span<const uint16_t, kCcdLineSamples> line, BYTE* widths, int start, int end, int divisor)
{
    if (end - start < 8) return 0;
    std::vector<int> filter(static_cast<size_t>(end - start), 0);
    int peak = 0;
    for (int i = start + 4; i < end; ++i) {
        auto s = [&](int k) { return static_cast<int>(line[static_cast<size_t>(k)]); };
        const int f = 2 * s(i - 4) + s(i - 3) - s(i - 1) - 2 * s(i);
        filter[static_cast<size_t>(i - start)] = f;
        peak = std::max(peak, std::abs(f));
    }
    const int threshold = 2 * peak / divisor;
    if (threshold <= 0) return 0;
    std::vector<Edge> edges;
    for (int i = 0; i < end - start;) {
        const int f = filter[static_cast<size_t>(i)];
        if (std::abs(f) <= threshold) {
            ++i;
            continue;
        }
        // One edge per run beyond the threshold, at the run's extreme, refined by a parabola.
        int top = i;
        int j = i;
        for (; j < end - start && std::abs(filter[static_cast<size_t>(j)]) > threshold && (filter[static_cast<size_t>(j)] > 0) == (f > 0); ++j)
            if (std::abs(filter[static_cast<size_t>(j)]) > std::abs(filter[static_cast<size_t>(top)])) top = j;
        int tenths = top * 10;
        if (top > 0 && top + 1 < end - start) {
            const int l = std::abs(filter[static_cast<size_t>(top - 1)]);
            const int c = std::abs(filter[static_cast<size_t>(top)]);
            const int r = std::abs(filter[static_cast<size_t>(top + 1)]);
            const int denominator = 2 * (l - 2 * c + r);
            if (denominator != 0) tenths += std::clamp(10 * (l - r) / denominator, -5, 5);
        }
        const Edge edge{tenths + start * 10, f < 0, std::abs(filter[static_cast<size_t>(top)])};
        if (!edges.empty() && edges.back().rising == edge.rising) {
            // Two edges of one kind: the second only replaces the first when it is the stronger.
            if (edge.strength > edges.back().strength) edges.back() = edge;
        } else {
            edges.push_back(edge);
        }
        i = j;
    }
    return WidthsFromEdges(edges, widths);
}

}  // namespace

int Ccd_ExtractWidths(BYTE* widths, int start, int end, int pass)
{
    start = std::clamp(start, 0, kCcdLineSamples);
    end = std::clamp(end, start, kCcdLineSamples);
    if (end - start < 16) return 0;
    switch (pass) {
    case 1:
        return SlopeWidths(Ccd_WorkLine(), widths, start, end, 8);
    case 2:
        return SlopeWidths(Ccd_WorkLine(), widths, start, end, 5);
    case 4:
        return LevelWidths(Ccd_WorkLine(), widths, start, end, 50);
    case 6:
        return LevelWidths(Ccd_AlternateStore(), widths, start, end, 50);
    case 7:
        return LevelWidths(Ccd_AlternateStore(), widths, start, end, 55);
    case 8:
        return LevelWidths(Ccd_AlternateStore(), widths, start, end, 60);
    default:
        return 0;  // 3 and 5: the reader's own widths; this board has none
    }
}

void Ccd_ReverseWidths(BYTE* out, const BYTE* in, int n)
{
    for (int i = 0; i < n; ++i) out[i] = in[n - 1 - i];
    out[n] = kCcdWidthEnd;
}
