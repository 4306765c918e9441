// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Tone.h"

#include <array>

// A picture's look: how its hits become pixels. Besides today's one colour, every point may
// carry a colour coordinate that each map pulls toward its own place in a palette, the hits
// may be toned on a log scale against the expected density, and the picture may develop into
// a finer grid that a filter brings down to the screen's pixels. Hits become pixels in three
// steps, each a pure function: accumulate (counts and colour sums per cell of the grid), tone
// (counts to intensity and alpha), filter (the fine grid down to the screen). With the look
// left as it starts, a picture is drawn by the plain loop and is exactly as it always was.
// The palettes are Palettes.h's, the grid LookGrid.h's, the tone and the filter Tone.h's.

enum class Colouring {
    Single, // "Одним цветом": the point colour
    ByMaps, // "По отображениям": the colour coordinate pulled half way to each map's colour
    ByLastMap, // "По последнему отображению": the colour of the map that made the point
    // Not a colouring: how many there are. Every list of the colourings' names is held to it by
    // a static_assert, and the tests' list of every look is built from it.
    Count,
};

inline constexpr int MostSmoothing = 4;

struct Look {
    Colouring Colours = Colouring::Single;
    int Palette = 0; // an index into Palettes() (Palettes.h)
    // "Плотность": hits toned by density instead of drawn in full.
    bool Density = false;
    ToneSettings Tone{};
    // Cells of the finer grid along each side of a pixel: 1 is no smoothing, up to MostSmoothing.
    int Smoothing = 1;
    // "Фон": the colour under the picture, the window's face unless another is chosen. A plain
    // picture is drawn on it as on the face, by the plain loop.
    tk::Color Background = tk::SystemColor::ButtonFace;
    bool operator==(const Look&) const = default;
};

// What a picture drawn in `drawn` shows of `chosen` without developing a point: the tone, the
// soft filter with it, and the background, since a grid's counts are toned again and a plain
// picture's background pixels are its background's. The colouring, the palette (a grid holds the
// sums of the palette's colours, not the colour coordinates they came from), "Плотность" and the
// smoothing stay as drawn: they show only in a picture developed anew, "Плотность" as well, since
// an unsmoothed plain picture shows the colour of each pixel's last hit, which no grid keeps.
Look RetonedLook(const Look& drawn, const Look& chosen);
// Whether pictures drawn in the two looks show the same: every part alike, the palette but for
// pictures of one colour, which show none.
bool LooksAlike(const Look& a, const Look& b);

// The look on another background, with the vibrancy that background brings (DefaultVibrancy)
// if the look's is the one its background brought: a vibrancy of the user's own stays.
Look WithBackground(Look look, tk::Color background);

// Whether the picture is drawn by the plain loop, straight into the bitmaps, with no grid.
bool DrawnPlain(const Look& look);
// Whether it needs a grid of counts: toned, or smoothed.
bool NeedsGrid(const Look& look);
// Whether its points carry a colour coordinate, and its grid the sums of their colours.
bool CarriesColour(const Look& look);

// The colour coordinate's rule: each map has a place in the palette, row i of n at
// (i - 1) / (n - 1) (one row at 0), and a point moves its coordinate c to s * c_i + (1 - s) * c,
// s being the speed of the colouring (1/2 by maps, 1 by the last map).
// A row beyond the table's rows, which only thresholds out of order select, keeps the place of
// the last one.
double RowColour(int row, int row_count);
double ColourSpeed(Colouring colours);
// Inline, since the renderer's loop moves the coordinate at every point. At speed 1 the
// coordinate becomes the row's colour exactly: (1 - 1) * c adds nought.
inline double NextColour(double c, double row_colour, double speed) {
    return speed * row_colour + (1 - speed) * c;
}
// The colour rule of one picture, worked out once: its speed, and each row's colour, row 1 first.
struct ColourRule {
    double Speed = 0.5;
    std::array<double, MaxRows> RowColours{};
};
ColourRule ColourRuleOf(Colouring colours, int row_count);
