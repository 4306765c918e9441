// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Color.h"
#include "toolkit/Raster.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

// The second and third steps from hits to pixels, each a pure function: the tone, from a
// cell's hits to its intensity and alpha and from its colour to the colour laid over the
// background, and the filter that brings a finer grid down to the screen's pixels. ShowLook
// puts them together, with the exposure the hits are measured against (Exposure.h) and, where
// points are few, the soft filter (SoftFilter.h).
//
// A toned picture on a finer grid is filtered in intensity and its alpha taken pixel by pixel:
// I = brightness * ln(1 + hits / N0) cell by cell, filtered down to the pixel, and the pixel's
// alpha is the gamma curve of that. Taking each cell's alpha before the filter, as a picture
// not toned does, would hold a pixel of one hit cell in four to a quarter of its colour at 2x,
// however it were exposed: a picture of few points in a large area, most of whose hit pixels
// are such, would be a ghost.

struct Look;
struct LookGrid;

// The tone of a look, as the tone dialog sets it.
struct ToneSettings {
    double Brightness = 4.0;
    double Gamma = 4.0;
    double Vibrancy = 1.0;
    // "Мягкость": the radius in pixels over which a pixel of a single hit is spread, pixels of
    // more hits over less (SoftFilter.h); nought spreads nothing. Only a look toned by density
    // is filtered so.
    double Softness = 0.0;
    // How fast that radius shrinks as the hits around a pixel grow: Softness * hits^-Falloff.
    double Falloff = 0.25;
    bool operator==(const ToneSettings&) const = default;
};

// What the tone dialog's sliders offer.
inline constexpr double LeastBrightness = 0.1, MostBrightness = 50.0;
inline constexpr double LeastGamma = 1.0, MostGamma = 10.0;
inline constexpr double LeastVibrancy = 0.0, MostVibrancy = 1.0;
inline constexpr double LeastSoftness = 0.0, MostSoftness = 8.0;
inline constexpr double LeastFalloff = 0.1, MostFalloff = 1.0;
// Below this intensity the gamma curve is replaced by a straight line to nought, so that the
// faintest hits do not jump out of the background.
inline constexpr double ToneToe = 0.01;

// I = brightness * ln(1 + hits / density).
double ToneIntensity(double hits, double density, double brightness);

// alpha = I^(1/gamma) from ToneToe on, below it the straight line from nought that meets the
// curve there, and never above 1. Nought for nought, and above nought for any intensity above.
double ToneAlpha(double intensity, double gamma);

// The alpha of a cell hit `hits` times in a look: toned by density when the look has it, or
// else 1 for every hit cell.
double CellAlpha(double hits, double density, const Look& look);

// The colour made vibrant, the first step of TonedColour: vibrancy v of the colour itself and 1 - v
// of the colour gamma-corrected channel by channel, each channel rounded. The renderers whose tone
// this is draw on black and take the corrected part as (colour * I)^(1/gamma), which is
// colour^(1/gamma) times alpha wherever alpha is the pure power of I; taken so everywhere, the
// colour laid over does not change with the hits, so that more hits only ever move a pixel
// further from the background, also below the toe and beyond full intensity.
//
// On another background the correction is of each channel's distance from the background's,
// as a share of the way to the end of the range it lies toward: a light's on black, an ink's on
// white. On black it is colour^(1/gamma), lifting the dark ends of a palette; on white it
// deepens the pale ones, where a correction toward white would fade the colours into the
// background they were meant to stand out from.
tk::Color VibrantColour(tk::Color colour, const ToneSettings& tone, tk::Color background);

// The vibrancy a background brings: the colours as they are on a light background, and on a
// dark one their correction, under which the dark ends of the palettes read (the point colour,
// green, is 46 % of the range from black as it is and 76 % corrected, viridis' purple 15 % and
// 53 %). Between, in proportion to the background's lightness (CIE L*) up to half its range,
// in hundredths as the dialog's slider has it: 1 on the window's face and on white, 0 on black.
double DefaultVibrancy(tk::Color background);
// CIE L* of an sRGB colour under D65, 0 .. 100.
double ColourLightness(tk::Color colour);

// A toned picture must read on any background, and the palettes were made for one: the flame
// palettes fade to black, which vanishes on black, and the pale ones lie near the window's face.
// So a toned colour keeps a lightness (CIE L*) of at least ReadableDistance from the
// background's, on the side of it with more room: below a light background, above a dark one.
// The lightnesses beyond a knee ReadableKnee further on stay as they are; those from the knee to
// the far end of the range are drawn together, in proportion, into the span from the knee to the
// readable edge, so that a palette keeps the order of its lightnesses. A colour is darkened by
// scaling its linear light, which keeps its hue and saturation, and lightened by mixing its
// linear light with white, which is the only way up from black. The distance is ReadableShare
// of the room on that side: the picture's median pixel, at about four fifths of its colour's
// distance, then reads at two fifths of the range on black and a quarter of it on the face.
inline constexpr double ReadableShare = 0.42, ReadableKnee = 15.0;
double ReadableDistance(tk::Color background);
tk::Color ReadableColour(tk::Color colour, tk::Color background);

// On a dark background a dense cell glows: its colour moves toward the end of the range each
// channel lies toward from the background's (white on black), by GlowShare of the way, as the
// flame renderers' colours run into white where they pass full intensity. The share grows with
// the cell's alpha from GlowFrom, as the square of the way from there to 1, to GlowMost at full
// intensity, times the background's darkness: all of it on black, none from half the range on.
// Toward the far end of each channel, a cell of more hits never comes nearer the background.
inline constexpr double GlowFrom = 0.7, GlowMost = 0.4;
double GlowShare(double alpha, tk::Color background);
// The glow in whole steps of 2^-16, rounded to the nearest, and a colour moved so.
std::uint32_t GlowSteps(double share);
inline tk::Color Glowing(tk::Color colour, tk::Color background, std::uint32_t steps) {
    const auto move = [&](int shift) {
        const int under = int((background >> shift) & 0xffu);
        const int c = int((colour >> shift) & 0xffu);
        const int far = c >= under ? 255 : 0;
        const int moved = int((std::uint32_t(std::abs(far - c)) * steps + 0x8000u) >> 16);
        return tk::Color(c + (far >= c ? moved : -moved)) << shift;
    };
    return move(0) | move(8) | move(16);
}

// The colour a toned cell of `alpha` is laid over in: made vibrant, kept readable, and glowing.
tk::Color TonedColour(tk::Color colour, const ToneSettings& tone, tk::Color background,
                      double alpha);

// An alpha in whole steps of 2^-16, rounded up: any alpha above nought is at least one step.
inline std::uint32_t AlphaSteps(double alpha) {
    const double steps = std::clamp(alpha, 0.0, 1.0) * 65536.0;
    const auto whole = std::uint32_t(steps);
    return whole + std::uint32_t(double(whole) < steps);
}

// A colour laid over the background with `alpha`, each channel moved from the background's by
// its distance times the alpha's steps, rounded up, so that any alpha above nought leaves the
// background and a larger alpha never comes nearer it. A colour the same as the background is
// shown as the colour a step of green from it. Inline and in whole numbers, since a re-tone
// lays every hit pixel over.
inline tk::Pixel LaidOverSteps(tk::Color colour, tk::Color background, std::uint32_t steps) {
    if (colour == background) [[unlikely]] {
        const int green = tk::GreenOf(background);
        colour = tk::Rgb(tk::RedOf(background), green < 255 ? green + 1 : green - 1,
                         tk::BlueOf(background));
    }
    const auto mix = [&](int shift) {
        const int under = int((background >> shift) & 0xffu);
        const int distance = int((colour >> shift) & 0xffu) - under;
        const int sign = distance >> 31; // -1 toward nought, else 0
        const int moved = int(((std::uint32_t((distance ^ sign) - sign) * steps) + 0xffffu) >> 16);
        return tk::Color(under + ((moved ^ sign) - sign)) << shift;
    };
    return tk::ToPixel(mix(0) | mix(8) | mix(16));
}

inline tk::Pixel LaidOver(tk::Color colour, tk::Color background, double alpha) {
    return LaidOverSteps(colour, background, AlphaSteps(alpha));
}

// The filter along one axis for a grid of `cells` cells along each side of a pixel: pixel p
// takes cell cells * p + Offset with Weight. The weight is exp(-2 x^2), x being the distance
// from the pixel's centre in units of the filter's radius, half a pixel, for every cell within
// 1.5 radii; the weights sum to 1. One cell a pixel is the cell itself.
struct FilterTap {
    int Offset = 0;
    double Weight = 1.0;
};
std::vector<FilterTap> FilterTaps(int cells);

// Rows from .. to-1 of `raster`, which has the grid's area size, drawn from the grid in the
// look, `point` being the point colour of a single-coloured picture and `background` the colour
// under the picture. The exposure is `density` when it is given, as for bands of one picture
// shown apart from the same counts, or else ToneDensity(grid). A pixel that no cell under its
// filter hit keeps what it shows, so the earlier pictures of a trace stay; with the soft filter, a
// pixel beyond its widest reach of every hit pixel (SoftRows::Reach). Without smoothing or the soft
// filter, a hit pixel never shows the background. The tone and the filter are the ones above, the
// exposure Exposure.h's and the soft filter SoftFilter.h's; a look without "Плотность" takes no
// tone, and shows its colours as they are.
void ShowLook(const LookGrid& grid, const Look& look, tk::Color point, tk::Color background,
              tk::Raster& raster, int from, int to, std::optional<double> density = {});
