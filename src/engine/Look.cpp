// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"

#include <cmath>

// Pure rules over a Look: predicates sort pictures into plain, gridded and coloured, the next
// functions compare or rework looks, and the last ones place map rows in the palette.
bool DrawnPlain(const Look& look) {
    return look.Colours == Colouring::Single && !NeedsGrid(look);
}

bool NeedsGrid(const Look& look) {
    return look.Density || look.Smoothing > 1;
}

bool CarriesColour(const Look& look) {
    return look.Colours != Colouring::Single;
}

Look RetonedLook(const Look& drawn, const Look& chosen) {
    Look shown = drawn;
    shown.Tone = chosen.Tone;
    shown.Background = chosen.Background;
    return shown;
}

bool LooksAlike(const Look& a, const Look& b) {
    Look a_shown = a;
    // If only one look is of one colour, the colourings differ and the comparison fails whatever
    // the palettes.
    if (!CarriesColour(a) && !CarriesColour(b))
        a_shown.Palette = b.Palette;
    return a_shown == b;
}

Look WithBackground(Look look, tk::Color background) {
    // The slider's hundredths and the rule's, each rounded its own way, are the same value.
    if (std::abs(look.Tone.Vibrancy - DefaultVibrancy(look.Background)) < 1e-9)
        look.Tone.Vibrancy = DefaultVibrancy(background);
    // Stored last, since the test above needs the old background.
    look.Background = background;
    return look;
}

double RowColour(int row, int row_count) {
    // Also keeps the divisor below from being zero. With 5 rows, row 2 sits at 1/4 and row 7 at 1.
    if (row_count <= 1 || row <= 1)
        return 0.0;
    return row >= row_count ? 1.0 : double(row - 1) / double(row_count - 1);
}

double ColourSpeed(Colouring colours) {
    return colours == Colouring::ByLastMap ? 1.0 : 0.5;
}

ColourRule ColourRuleOf(Colouring colours, int row_count) {
    ColourRule rule{.Speed = ColourSpeed(colours)};
    for (int row = 1; row <= MaxRows; ++row)
        rule.RowColours[std::size_t(row - 1)] = RowColour(row, row_count);
    return rule;
}
