// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Look.h"
#include "toolkit/Color.h"

#include <vector>

// The second and third steps from hits to pixels, each a pure function: the tone, from a
// cell's hits to its intensity and alpha and from its colour to the colour laid over the
// background, and the filter that brings a finer grid down to the screen's pixels. ShowLook
// (Look.h) puts them together.

// The unit of the tone's log scale, as a multiple of the hits each cell would have if the
// points spread evenly over the whole area. Measured against the even share itself, nearly all
// of a picture's hit pixels would be at full intensity with the defaults (brightness 4, gamma
// 4), since the points crowd into the attractor; against 255 times it, a cell reaches full
// intensity at about 70 times its even share, and on the default leaf at 10000000 points under
// 1 % of the hit pixels do.
inline constexpr double ToneWhiteLevel = 255.0;

// The density N0 a grid's hits are measured against: ToneWhiteLevel times its points over its
// cells, the points counted as at least one.
double ToneDensity(const LookGrid& grid);

// I = brightness * ln(1 + hits / density).
double ToneIntensity(double hits, double density, double brightness);

// alpha = I^(1/gamma) from ToneToe on, below it the straight line from nought that meets the
// curve there, and never above 1. Nought for nought, and above nought for any intensity above.
double ToneAlpha(double intensity, double gamma);

// The alpha of a cell hit `hits` times in a look: toned by density when the look has it, or
// else 1 for every hit cell.
double CellAlpha(double hits, double density, const Look& look);

// The colour a cell is laid over the background in: vibrancy v of the colour itself and 1 - v
// of the colour gamma-corrected channel by channel, each channel rounded. The renderers whose
// tone this is take the corrected part as (colour * I)^(1/gamma), which is colour^(1/gamma)
// times alpha wherever alpha is the pure power of I; taken so everywhere, the colour laid over
// does not change with the hits, so that more hits only ever move a pixel further from the
// background, also below the toe and beyond full intensity.
tk::Color VibrantColour(tk::Color colour, const ToneSettings& tone);

// A colour laid over the background with `alpha`, each channel rounded away from the
// background's, so that any alpha above nought leaves the background. A colour the same as
// the background is shown as the colour a step of green from it.
tk::Pixel LaidOver(tk::Color colour, tk::Color background, double alpha);

// The filter along one axis for a grid of `cells` cells along each side of a pixel: pixel p
// takes cell cells * p + Offset with Weight. The weight is exp(-2 x^2), x being the distance
// from the pixel's centre in units of the filter's radius, half a pixel, for every cell within
// 1.5 radii; the weights sum to 1. One cell a pixel is the cell itself.
struct FilterTap {
    int Offset = 0;
    double Weight = 1.0;
};
std::vector<FilterTap> FilterTaps(int cells);
