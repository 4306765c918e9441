// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Look.h"
#include "engine/Palettes.h"

#include <string>
#include <vector>

// Every look a picture can be drawn in, built from the enumerations: each colouring, each
// palette, with density and without, and each smoothing, so that a new colouring, palette or
// smoothing reaches every test that takes its looks from here without touching it. The tone
// stays the default: it shows the counts, and no route places a point by it.
inline std::vector<Look> EveryLook() {
    std::vector<Look> looks;
    for (int colours = 0; colours < int(Colouring::Count); ++colours)
        for (std::size_t palette = 0; palette < Palettes().size(); ++palette)
            for (const bool density : {false, true})
                for (int smoothing = 1; smoothing <= MostSmoothing; ++smoothing)
                    looks.push_back({.Colours = Colouring(colours),
                                     .Palette = int(palette),
                                     .Density = density,
                                     .Smoothing = smoothing});
    return looks;
}

inline std::string LookName(const Look& look) {
    return "colouring " + std::to_string(int(look.Colours)) + ", palette " +
           std::to_string(look.Palette) + ", density " + std::to_string(look.Density) +
           ", smoothing " + std::to_string(look.Smoothing);
}

// A look of each kind whose pictures the workers develop as marks: coloured without a grid, and
// counted in grids one colour and coloured, as fine as the pixels and finer.
inline std::vector<Look> MarkedLooks() {
    return {
        {.Colours = Colouring::ByMaps},
        {.Colours = Colouring::ByLastMap, .Palette = 3, .Density = true},
        {.Density = true},
        {.Colours = Colouring::ByMaps, .Palette = 1, .Density = true, .Smoothing = 2},
        {.Density = true, .Smoothing = 3},
    };
}
