// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Colours.h"

#include <cmath>
#include <cstddef>

double ColourDistance(tk::Color a, tk::Color b) {
    // The "red mean" weighting: green counts most, and red and blue by how red the pair is.
    const double mean_red = (tk::RedOf(a) + tk::RedOf(b)) / 2.0;
    const double dr = tk::RedOf(a) - tk::RedOf(b);
    const double dg = tk::GreenOf(a) - tk::GreenOf(b);
    const double db = tk::BlueOf(a) - tk::BlueOf(b);
    return std::sqrt((2 + mean_red / 256) * dr * dr + 4 * dg * dg +
                     (2 + (255 - mean_red) / 256) * db * db);
}

namespace {

// Strong colours, all far from the light background. Whatever the point colour, at most five
// of them lie near it, so ten are always left; the most distinct come first, for the few
// rows a table usually has.
constexpr std::array<tk::Color, 16> OutlinePalette = {
    tk::Rgb(220, 20, 60), tk::Rgb(0, 90, 220),    tk::Rgb(230, 110, 0), tk::Rgb(140, 30, 190),
    tk::Rgb(0, 140, 140), tk::Rgb(220, 0, 220),   tk::Rgb(0, 0, 0),     tk::Rgb(120, 0, 0),
    tk::Rgb(0, 0, 130),   tk::Rgb(120, 70, 0),    tk::Rgb(0, 160, 0),   tk::Rgb(255, 0, 0),
    tk::Rgb(0, 200, 220), tk::Rgb(100, 100, 100), tk::Rgb(80, 0, 120),  tk::Rgb(0, 80, 40),
};

} // namespace

std::array<tk::Color, MaxRows> CollageColours(tk::Color point_colour) {
    std::array<tk::Color, MaxRows> colours{};
    std::size_t taken = 0;
    for (const tk::Color candidate : OutlinePalette)
        if (taken < colours.size() &&
            ColourDistance(candidate, point_colour) >= OutlineColourDistance)
            colours[taken++] = candidate;
    // Never reached with this palette (a test sweeps the colours); kept so that a change of
    // the palette cannot leave a row without a colour.
    for (std::size_t i = taken; i < colours.size(); ++i)
        colours[i] = OutlinePalette[i];
    return colours;
}

tk::Color FieldTint(tk::Color colour) {
    // A quarter of the colour over white.
    const auto tint = [](int channel) { return 255 - (255 - channel) / 4; };
    return tk::Rgb(tint(tk::RedOf(colour)), tint(tk::GreenOf(colour)), tint(tk::BlueOf(colour)));
}
