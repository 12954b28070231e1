/*
 * Reduces a list of 0xRRGGBB pixels to at most 256 colours by median cut. Distinct colours are
 * counted into weighted entries in one box. The box with the widest channel spread is then sorted
 * along that channel and cut at its weighted median, again and again. Each box's count-weighted
 * average becomes a palette colour. Every distinct colour is then mapped to the nearest palette
 * entry by squared RGB distance, so a pixel's index may point outside the box it fell into.
 */
#include "palette.h"

#include <algorithm>
#include <map>

namespace {

struct Entry {
    std::uint32_t rgb;
    std::uint32_t count;
};

// c selects the byte: 0 is red (bits 16–23), 1 green, 2 blue.
int Channel(std::uint32_t rgb, int c) {
    return static_cast<int>((rgb >> (16 - 8 * c)) & 0xFF);
}

struct Box {
    std::vector<Entry> entries;

    // Reports through range the channel with the largest max−min spread; ties keep the lower
    // channel because the comparison is strict, and a one-colour box gives range 0.
    int LongestAxis(int* range) const {
        int best = 0;
        *range = -1;
        for (int c = 0; c < 3; ++c) {
            int lo = 255, hi = 0;
            for (const Entry& e : entries) {
                lo = std::min(lo, Channel(e.rgb, c));
                hi = std::max(hi, Channel(e.rgb, c));
            }
            if (hi - lo > *range) {
                *range = hi - lo;
                best = c;
            }
        }
        return best;
    }

    std::uint32_t Average() const {
        double sum[3] = {0, 0, 0}, weight = 0;
        for (const Entry& e : entries) {
            for (int c = 0; c < 3; ++c) sum[c] += Channel(e.rgb, c) * double(e.count);
            weight += e.count;
        }
        std::uint32_t rgb = 0;
        // Each channel is rounded to nearest and shifted in red first, giving 0xRRGGBB.
        for (int c = 0; c < 3; ++c) rgb = (rgb << 8) | std::uint32_t(sum[c] / weight + 0.5);
        return rgb;
    }
};

int Distance(std::uint32_t a, std::uint32_t b) {
    int d = 0;
    for (int c = 0; c < 3; ++c)
        d += (Channel(a, c) - Channel(b, c)) * (Channel(a, c) - Channel(b, c));
    return d;
}

}  // namespace

Palette ReduceToPalette(const std::vector<std::uint32_t>& rgb) {
    std::map<std::uint32_t, std::uint32_t> counts;
    for (std::uint32_t p : rgb) ++counts[p];
    std::vector<Box> boxes(1);
    for (const auto& [colour, count] : counts) boxes[0].entries.push_back({colour, count});

    // Split the box with the widest spread at its weighted median until there
    // are 256 boxes or nothing left to split.
    while (boxes.size() < 256) {
        int widest = -1, widestRange = 0, axis = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int range;
            const int a = boxes[i].LongestAxis(&range);
            // Only boxes with two or more colours and a positive spread can be split; when none is
            // left, the loop ends with fewer than 256 boxes.
            if (boxes[i].entries.size() > 1 && range > widestRange) {
                widest = static_cast<int>(i);
                widestRange = range;
                axis = a;
            }
        }
        if (widest < 0) break;
        std::vector<Entry>& entries = boxes[widest].entries;
        std::sort(entries.begin(), entries.end(), [axis](const Entry& x, const Entry& y) {
            return Channel(x.rgb, axis) < Channel(y.rgb, axis);
        });
        std::uint64_t total = 0, running = 0;
        for (const Entry& e : entries) total += e.count;
        size_t cut = 1;
        // The cut stops at the first prefix holding at least half the weight, but never passes
        // size − 1, so both halves keep an entry: sorted counts 10, 1, 1 (total 12) cut after the
        // first entry.
        for (; cut < entries.size() - 1; ++cut) {
            running += entries[cut - 1].count;
            if (running * 2 >= total) break;
        }
        Box upper{std::vector<Entry>(entries.begin() + cut, entries.end())};
        entries.resize(cut);
        boxes.push_back(std::move(upper));
    }

    Palette palette;
    for (const Box& box : boxes) palette.colours.push_back(box.Average());
    std::map<std::uint32_t, std::uint8_t> nearest;
    for (const auto& [colour, count] : counts) {
        size_t best = 0;
        for (size_t i = 1; i < palette.colours.size(); ++i)
            if (Distance(colour, palette.colours[i]) < Distance(colour, palette.colours[best]))
                best = i;
        nearest[colour] = static_cast<std::uint8_t>(best);
    }
    for (std::uint32_t p : rgb) palette.indices.push_back(nearest[p]);
    return palette;
}
