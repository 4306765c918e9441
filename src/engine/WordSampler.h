// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Random.h"
#include "engine/ViewWords.h"

#include <cstdint>

// One point of a deep view drawn from its words (ViewWords.h). The chaos game goes on as ever,
// one draw, one row, one step; two more draws choose a kept word w; the point drawn is f_w of
// the chaos game's point, in the colour the word's rows give the point's own colour
// coordinate. The chaos game's point, once settled (SettlingSteps), lies on the attractor
// spread as its measure, so f_w of it lies in the word's image spread as the measure there.
//
// A sample always takes DrawsPerSample draws of the program's one generator, whether or not
// it lands: a worker that develops the samples k onwards starts its generator at
// Advanced(random, DrawsPerSample * k). The word takes two draws, 62 bits: one draw's 31 bits
// would give each word its share only to the nearest 2^-31 of the whole, a part in 10^5 of
// the lightest words of the benchmark's views, which hold 2 * 10^-4 of their view, and far
// more for tables of uneven shares; 62 bits give it to 2^-62, finer than the words' double
// weights themselves for any word of more than 2^-9 of the whole. The third draw costs little:
// it is worked out off the generator's chain of dependent steps (NextSampleDraws).
//
// All in doubles rounded one operation at a time, as the point loop rounds, so that vector
// lanes reproduce it bit for bit.

inline constexpr int DrawsPerSample = 3;

// A sample's three draws: the chaos game's step, as NextDrawStep takes it, then two draws as
// one number of 62 bits, the first its high half. Each of the three states is worked out from
// the state before the sample by one multiplication and addition (Advanced), rather than each
// from the one before it: the generator's chain of dependent multiplications is then one long
// a sample, not three, and no longer than the point's own. The draws are NextRandom's.
struct SampleDraws {
    int Step;
    std::uint64_t Word;
};
namespace sample_draws {
// The map s -> Multiplier[k] s + Increment[k] of k + 1 draws.
inline constexpr std::uint64_t Increment[3] = {
    Advanced(Random{0}, 1).State, Advanced(Random{0}, 2).State, Advanced(Random{0}, 3).State};
inline constexpr std::uint64_t Multiplier[3] = {Advanced(Random{1}, 1).State - Increment[0],
                                                Advanced(Random{1}, 2).State - Increment[1],
                                                Advanced(Random{1}, 3).State - Increment[2]};
static_assert(Multiplier[0] == RandomMultiplier && Increment[0] == 1);
// NextRandom's value of a state.
constexpr std::uint64_t Drawn(std::uint64_t state) {
    return (state >> 32) & 0x7FFFFFFFu;
}
} // namespace sample_draws

inline SampleDraws NextSampleDraws(Random& random) {
    using namespace sample_draws;
    const std::uint64_t s = random.State;
    const std::uint64_t first = s * Multiplier[0] + Increment[0];
    const std::uint64_t second = s * Multiplier[1] + Increment[1];
    const std::uint64_t third = s * Multiplier[2] + Increment[2];
    random.State = third;
    return {.Step = int(Drawn(first)) % DrawSteps, .Word = Drawn(second) << 31 | Drawn(third)};
}

// f_w(x, y), rounded as StepPoint rounds a row's map.
inline PlanePoint PlaceByWord(const ViewWord& word, double x, double y) {
    const Coefficients& m = word.Map;
    return {.X = (x * m.A + y * m.B) + m.E, .Y = (x * m.C + y * m.D) + m.F};
}

// The colour coordinate of f_w(z) for the colour coordinate c of z's path.
inline double ColourByWord(const ViewWord& word, double c) {
    return word.ColourScale * c + word.ColourShift;
}

// The words and their choice as the loop reads them: plain pointers, copied into each worker
// and lane; the ViewWords they point into outlive the picture's loops.
struct WordPicker {
    const WordColumn* Columns = nullptr;
    const ViewWord* Words = nullptr;
    int RestBits = WordDrawBits; // the draw's bits below the column's
    std::uint64_t RestMask = 0;

    // The index of the word a draw of 62 bits chooses (WordColumn). Chosen without a branch:
    // which part of its column a draw falls in is a toss the processor cannot foresee, and a
    // branch there cost the samples of Heighway's dragon a sixth of their time.
    std::uint32_t Index(std::uint64_t draw) const {
        const std::uint64_t column = draw >> RestBits;
        const WordColumn& c = Columns[column];
        const std::uint32_t own = std::uint32_t(column);
        const std::uint32_t mask = 0u - std::uint32_t((draw & RestMask) < c.Threshold);
        return c.Alias ^ ((own ^ c.Alias) & mask);
    }
    const ViewWord& Pick(std::uint64_t draw) const { return Words[Index(draw)]; }
};

inline WordPicker PickerOf(const WordChooser& chooser, const ViewWord* words) {
    const int rest = WordDrawBits - chooser.ColumnBits;
    return {.Columns = chooser.Columns.data(),
            .Words = words,
            .RestBits = rest,
            .RestMask = (std::uint64_t(1) << rest) - 1};
}
// For usable words only.
inline WordPicker PickerOf(const ViewWords& words) {
    return PickerOf(words.Chooser, words.Words.data());
}

// What a sample carries to the next: the chaos game's point, the row of the map last applied
// (the engine's CurrentTransform), the generator, the colour coordinate of the chaos game's
// own path (not of the points drawn), and whether a step was clamped. A word list is only
// found for tables whose every draw selects a row, so every sample applies a row.
struct WordPath {
    double X = 0, Y = 0;
    int Row = 0;
    Random Generator;
    double Colour = 0;
    bool Clamped = false;
};

struct WordSample {
    double X, Y;   // f_w of the chaos game's point, in model units
    double Colour; // its colour coordinate
};

// One sample: the chaos game's step exactly as RunPoints takes it (the same draw, row, rounding
// and clamp to `limit`, and, when Coloured, the colour coordinate moved by the row), then the
// word. `selector` is one of RowSelection.h's, for the table the words were found for.
template <bool Coloured, class Selector>
inline WordSample SampleByWord(WordPath& path, const TransformTable& table,
                               const Selector& selector, const ColourRule& rule, double limit,
                               const WordPicker& picker) {
    const SampleDraws draws = NextSampleDraws(path.Generator);
    const int row = selector.Select(draws.Step);
    const Coefficients& map = table[std::size_t(row)].Map;
    path.Row = row;
    if constexpr (Coloured)
        path.Colour = NextColour(path.Colour, rule.RowColours[std::size_t(row)], rule.Speed);
    double next_x = (path.X * map.A + path.Y * map.B) + map.E;
    double next_y = (path.X * map.C + path.Y * map.D) + map.F;
    if (ClampPoint(next_x, next_y, limit)) [[unlikely]]
        path.Clamped = true;
    path.X = next_x;
    path.Y = next_y;

    const ViewWord& word = picker.Pick(draws.Word);
    const PlanePoint at = PlaceByWord(word, next_x, next_y);
    return {.X = at.X, .Y = at.Y, .Colour = Coloured ? ColourByWord(word, path.Colour) : 0.0};
}
