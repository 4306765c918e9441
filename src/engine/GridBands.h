// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a picture in a grid is shown on its bitmap, band by band of the grid's rows, so that no
// tick shows the whole grid at once. While its points come in, each tick shows the next band,
// from the top again after the last one; once they are all in, one more pass from the top shows
// it whole, and ends the picture. A picture nobody watches develop (a copy) shows only that pass.
struct GridBands {
    int Next = 0;         // the first row of the next band
    bool Closing = false; // the points are all in, and the pass under way is the last
};

// The rows From .. To-1 that the next band shows, and whether the picture is shown whole with
// them.
struct Band {
    int From = 0, To = 0;
    bool Last = false;
};

// The next band of at most `rows` rows of a grid `height` rows high, `all_in` once the picture
// has all its points: the first time it is, the last pass starts from the top.
Band NextBand(GridBands& bands, int height, int rows, bool all_in);
