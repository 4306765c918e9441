// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Color.h"

#include <array>
#include <span>
#include <string_view>

// The palettes a coloured picture takes its colours from (Look.h), and how a point's colour
// coordinate picks an entry of one.

struct Look;

struct Palette {
    std::string_view Name;   // as the menu shows it
    std::string_view Source; // where its entries come from, and under what licence
    std::array<tk::Color, 256> Entries;
};
// At least eight, in the menu's order; the first is the one a new window starts with.
std::span<const Palette> Palettes();

// The palette entry for a coordinate in [0, 1]: 256 equal parts of it, 1 itself in the last.
// Anything below the range (NaN too) gives the first, anything above it the last.
inline int PaletteIndex(double c) {
    const double scaled = c * 256.0;
    return scaled > 0 ? (scaled < 255.0 ? int(scaled) : 255) : 0;
}

// The palette of a look; an index out of range gives the first.
const Palette& PaletteOf(const Look& look);
