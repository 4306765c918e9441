// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Palettes.h"
#include "engine/Random.h"
#include "engine/ViewWords.h"
#include "engine/Zoom.h"
#include "support/DeepViews.h"
#include "support/WordFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int Width = 321, Height = 321;
// The blocks whose counts are compared: 8 x 8 pixels for the density, and for the colours 32 x 32
// pixels, each with eight parts of the palette.
constexpr int Block = 8, Blocks = (Width + Block - 1) / Block;
constexpr int ColourBlock = 32, ColourBlocks = (Width + ColourBlock - 1) / ColourBlock;
constexpr int ColourParts = 8;

// Counts per cell, kept apart for each of Batches stretches of a run.
constexpr int Batches = 10;
struct Counts {
    explicit Counts(int cells) : Cells(cells), Batch(std::size_t(Batches * cells), 0) {}
    int Cells;
    std::vector<std::int64_t> Batch; // batch by batch, cell by cell

    void Add(int batch, int cell) { ++Batch[std::size_t(batch * Cells + cell)]; }
    std::int64_t At(int batch, int cell) const { return Batch[std::size_t(batch * Cells + cell)]; }
    std::int64_t Total(int cell) const {
        std::int64_t sum = 0;
        for (int b = 0; b < Batches; ++b)
            sum += At(b, cell);
        return sum;
    }
};

struct Drawn {
    Counts Density{Blocks * Blocks};
    Counts Colours{ColourBlocks * ColourBlocks * ColourParts};
    int Batch = 0;

    void Add(int x, int y, double colour) {
        Density.Add(Batch, (y / Block) * Blocks + x / Block);
        const int part = PaletteIndex(colour) / (256 / ColourParts);
        Colours.Add(Batch,
                    ((y / ColourBlock) * ColourBlocks + x / ColourBlock) * ColourParts + part);
    }
};

// The ordinary chaos game in the view, written here apart from the engine's loops: draw, row,
// step, and the point kept when it falls on the area, with its colour coordinate moved by its
// row as a picture coloured by maps moves it.
Drawn ByTheChaosGame(EngineState e, const ColourRule& rule, std::int64_t iterations) {
    Drawn drawn;
    double colour = e.ColourCoordinate;
    for (; drawn.Batch < Batches; ++drawn.Batch) {
        for (std::int64_t k = 0; k < iterations / Batches; ++k) {
            const double u = UniformDraw(e.Generator);
            int row = 0;
            while (row < MaxRows && !(u < e.Table[std::size_t(row)].Threshold))
                ++row;
            if (row < MaxRows) {
                e.CurrentTransform = e.Table[std::size_t(row)].Map;
                colour = NextColour(colour, rule.RowColours[std::size_t(row)], rule.Speed);
            }
            StepPoint(e, e.CurX, e.CurY);
            const double x = std::floor((e.CurX + e.OffsetX) * e.Scale);
            const double y = std::floor((e.OffsetY - e.CurY) * e.Scale);
            if (x >= 0 && x < Width && y >= 0 && y < Height)
                drawn.Add(int(x), int(y), colour);
        }
    }
    return drawn;
}

Drawn ByWords(EngineState e, const ViewWords& words, const ColourRule& rule, std::int64_t samples) {
    Drawn drawn;
    for (; drawn.Batch < Batches; ++drawn.Batch)
        DevelopByWords<true>(e, words, rule, Width, Height, samples / Batches,
                             [&](int x, int y, double colour) { drawn.Add(x, y, colour); });
    return drawn;
}

// Which cells the statistics take one by one: those where the smaller run has at least
// MinimumCount points a batch; the others are taken together as one cell.
constexpr std::int64_t MinimumCount = 10;
std::vector<std::vector<int>> CellsCompared(const Counts& a, const Counts& b) {
    std::vector<std::vector<int>> cells(1);
    for (int c = 0; c < a.Cells; ++c) {
        if (std::min(a.Total(c), b.Total(c)) >= MinimumCount * Batches)
            cells.push_back({c});
        else
            cells.front().push_back(c);
    }
    return cells;
}
std::int64_t CountOf(const Counts& counts, int batch, const std::vector<int>& cells) {
    std::int64_t sum = 0;
    for (const int c : cells)
        sum += batch < 0 ? counts.Total(c) : counts.At(batch, c);
    return sum;
}

// How much more the counts of a run spread than independent points' would: its batches'
// chi-square of homogeneity over its degrees of freedom. The points of a chaos game are not
// independent, one point following from the one before, and neither are the samples drawn
// from words, each on the chaos game's next point; both spread more than counts of
// independent points, by a factor this measures.
double Spread(const Counts& counts, const std::vector<std::vector<int>>& cells) {
    double total = 0;
    std::vector<double> batch_totals(Batches, 0);
    for (int b = 0; b < Batches; ++b) {
        for (const auto& cell : cells)
            batch_totals[std::size_t(b)] += double(CountOf(counts, b, cell));
        total += batch_totals[std::size_t(b)];
    }
    double statistic = 0;
    int taken = 0;
    for (const auto& cell : cells) {
        const double in_cell = double(CountOf(counts, -1, cell));
        if (in_cell == 0)
            continue;
        ++taken;
        for (int b = 0; b < Batches; ++b) {
            const double expected = in_cell * batch_totals[std::size_t(b)] / total;
            const double off = double(CountOf(counts, b, cell)) - expected;
            statistic += off * off / expected;
        }
    }
    return statistic / double((Batches - 1) * (taken - 1));
}

// The two-sample chi-square statistic of two runs' counts over the same cells, of unequal
// totals A and B: the sum of (sqrt(B/A) a - sqrt(A/B) b)^2 / (a + b), which for independent
// points follows a chi-square of as many degrees of freedom as cells less one. For runs that
// spread by s_A and s_B it is divided by (s_A B + s_B A) / (A + B), the factor by which they
// widen the differences. The test's threshold is six of its standard deviations above its
// mean, passed by chance about once in a million.
struct ChiSquare {
    double Statistic = 0;
    int Freedom = 0;
    double Threshold() const { return Freedom + 6 * std::sqrt(2.0 * Freedom); }
};
ChiSquare TwoSample(const Counts& a, const Counts& b) {
    const std::vector<std::vector<int>> cells = CellsCompared(a, b);
    double total_a = 0, total_b = 0;
    for (const auto& cell : cells) {
        total_a += double(CountOf(a, -1, cell));
        total_b += double(CountOf(b, -1, cell));
    }
    const double ka = std::sqrt(total_b / total_a), kb = std::sqrt(total_a / total_b);
    ChiSquare chi{.Freedom = -1};
    for (const auto& cell : cells) {
        const double x = double(CountOf(a, -1, cell)), y = double(CountOf(b, -1, cell));
        if (x + y > 0) {
            chi.Statistic += (ka * x - kb * y) * (ka * x - kb * y) / (x + y);
            ++chi.Freedom;
        }
    }
    const double spread =
        (Spread(a, cells) * total_b + Spread(b, cells) * total_a) / (total_a + total_b);
    chi.Statistic /= spread;
    return chi;
}

} // namespace

// At 100x into the leaf's tip, the points drawn from the view's words are spread over the view
// as the chaos game's own points that land there, block by block of 8 x 8 pixels, and so are
// their colours by maps; the same words with row 2's weight 5 % too high, or with their colours
// moved by their rows in the wrong order, are not. The chaos game's 5 * 10^8 points land some
// 308 000 times in the view (one in 1620), the 10^7 samples 9 000 000 times: the chaos game's
// loop takes most of the test's time, and its points, the fewer, most of the statistic's noise.
// Across sixteen runs from other generator states, the density's statistic came to 139 ... 255
// of 173 degrees of freedom (threshold 285), the colours' to 7 ... 39 of 16 (threshold 50), and
// the planted weight's to 340 ... 529.
TEST(WordDensity, DrawnFromWordsADeepViewHasTheChaosGamesDensityAndColours) {
    const DeepTable leaf = DeepTables().front();
    const EngineState e = DeepPicture(leaf, 100, Width, Height);
    const ColourRule rule = ColourRuleOf(Colouring::ByMaps, leaf.RowCount);

    constexpr std::int64_t Iterations = 500000000, Samples = 10000000;
    const Drawn chaos = ByTheChaosGame(e, rule, Iterations);
    std::vector<WordLeaf> trace;
    const ViewWords words = FindViewWords(SearchOf(e, Width, Height, rule), &trace);
    ASSERT_TRUE(words.Usable());
    EngineState sampled = e;
    sampled.Generator = Advanced(e.Generator, std::uint64_t(1) << 40);
    const Drawn drawn = ByWords(sampled, words, rule, Samples);

    const ChiSquare density = TwoSample(chaos.Density, drawn.Density);
    const ChiSquare colours = TwoSample(chaos.Colours, drawn.Colours);
    EXPECT_LT(density.Statistic, density.Threshold());
    EXPECT_LT(colours.Statistic, colours.Threshold());

    // Row 2's weight 5 % too high, each time a word holds it: its words are the tip's own.
    ViewWords biased = words;
    // The colours moved by a word's rows in the wrong order, its outermost row first.
    ViewWords reversed = words;
    std::size_t kept = 0;
    for (const WordLeaf& l : trace) {
        if (l.Verdict != WordVerdict::KeptInside && l.Verdict != WordVerdict::KeptSmall)
            continue;
        ViewWord& word = reversed.Words[kept];
        word.ColourScale = 1;
        word.ColourShift = 0;
        for (const std::uint8_t r : l.Rows) {
            if (r == 1)
                biased.Weights[kept] *= 1.05;
            word.ColourShift = NextColour(word.ColourShift, rule.RowColours[r], rule.Speed);
            word.ColourScale *= 1 - rule.Speed;
        }
        ++kept;
    }
    ASSERT_EQ(kept, words.Words.size());
    biased.Chooser = ChooserOf(biased.Weights);
    const ChiSquare too_heavy =
        TwoSample(chaos.Density, ByWords(sampled, biased, rule, Samples).Density);
    const ChiSquare wrong_order =
        TwoSample(chaos.Colours, ByWords(sampled, reversed, rule, Samples).Colours);
    EXPECT_GT(too_heavy.Statistic, too_heavy.Threshold());
    EXPECT_GT(wrong_order.Statistic, wrong_order.Threshold());
}
