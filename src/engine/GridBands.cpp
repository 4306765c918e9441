// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GridBands.h"

#include <algorithm>

Band NextBand(GridBands& bands, int height, int rows, bool all_in) {
    if (all_in && !bands.Closing) {
        bands.Closing = true;
        bands.Next = 0;
    }
    const int from = std::min(bands.Next, height);
    const int to = std::min(from + rows, height);
    bands.Next = to < height ? to : 0;
    return {.From = from, .To = to, .Last = bands.Closing && to >= height};
}
