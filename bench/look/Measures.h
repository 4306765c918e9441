// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
    const auto linear = [](unsigned level) {
        const double c = double(level & 0xffu) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(p >> 16) + 0.7152 * linear(p >> 8) + 0.0722 * linear(p);
    return y > 216.0 / 24389.0 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27.0;
}
