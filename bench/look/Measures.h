// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Tone.h"
#include "toolkit/Raster.h"

#include <cmath>
#include <cstddef>

// Measures of pictures that the programs of bench/look share.

// The peak signal to noise ratio of `picture` against `reference` over the pixels `counted`
// picks, every channel counted.
template <class Counted>
double Psnr(const tk::Raster& picture, const tk::Raster& reference, Counted counted) {
    double squares = 0;
    std::size_t values = 0;
    for (int i = 0; i < picture.Width() * picture.Height(); ++i) {
        if (!counted(i))
            continue;
        for (const int shift : {16, 8, 0}) {
            const double d = double((picture.Bits()[i] >> shift) & 0xff) -
                             double((reference.Bits()[i] >> shift) & 0xff);
            squares += d * d;
            ++values;
        }
    }
    return squares == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 * double(values) / squares);
}

// CIE lightness L*, 0 .. 100, of a pixel's sRGB colour under D65.
inline double Lightness(tk::Pixel p) {
    return ColourLightness(tk::FromPixel(p));
}
