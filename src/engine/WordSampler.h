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
// coordinate. The chaos game's point lies on the attractor, spread as its measure, so f_w of
// it lies in the word's image spread as the measure there.
//
// A sample always takes DrawsPerSample draws of the program's one generator, whether or not
// it lands: a worker that develops the samples k onwards starts its generator at
// Advanced(random, DrawsPerSample * k). The word takes two draws, 62 bits: one draw's 31 bits
// would give the words' shares in steps of 2^-31, and a view's lightest words weigh less
// than that beside its heaviest, while 62 bits make every share exact to 2^-62 of the total.
//
// All in doubles rounded one operation at a time, as the point loop rounds, so that vector
// lanes reproduce it bit for bit.

inline constexpr int DrawsPerSample = 3;

// Two draws as one number of 62 bits, the first draw its high half.
inline std::uint64_t NextWordDraw(Random& random) {
    const std::uint64_t high = std::uint64_t(NextRandom(random));
    return high << 31 | std::uint64_t(NextRandom(random));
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

    const ViewWord& Pick(std::uint64_t draw) const {
        const WordColumn& c = Columns[draw >> RestBits];
        return Words[(draw & RestMask) < c.Threshold ? (draw >> RestBits) : c.Alias];
    }
};

// For usable words only.
inline WordPicker PickerOf(const ViewWords& words) {
    const int rest = WordDrawBits - words.Chooser.ColumnBits;
    return {.Columns = words.Chooser.Columns.data(),
            .Words = words.Words.data(),
            .RestBits = rest,
            .RestMask = (std::uint64_t(1) << rest) - 1};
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
    const int row = selector.Select(NextDrawStep(path.Generator));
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

    const ViewWord& word = picker.Pick(NextWordDraw(path.Generator));
    const PlanePoint at = PlaceByWord(word, next_x, next_y);
    return {.X = at.X, .Y = at.Y, .Colour = Coloured ? ColourByWord(word, path.Colour) : 0.0};
}
