// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Color.h"

#include <cstdlib>

// How far one pixel's colour stands from another's, summed over its channels.
inline int PixelDistance(tk::Pixel a, tk::Pixel b) {
    int d = 0;
    for (const int shift : {16, 8, 0})
        d += std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff));
    return d;
}
