// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "toolkit/Raster.h"

// What a picture is drawn on: its screen and its back buffer, which a copy gives as one bitmap
// twice, and the look it is drawn in with that look's grid. The two bitmaps are the same size
// but for a moment inside a resize, and each clips its points on its own.
//
// The plain look draws each point in the point colour into both bitmaps, a look that carries
// colour but needs no grid in each point's palette colour. A look that needs a grid (NeedsGrid)
// counts its points in Grid instead: a grid of another size is first brought to the back
// buffer's, keeping its counts at the top-left, as a resized bitmap keeps its pixels. Without a
// grid, or with one that does not fit the look (GridFits), an empty one among them, such a look
// counts nothing and the points go on. In any look but the plain one, a point whose coordinate
// on an axis lies outside (0, 32767), which the plain picture sets on the previous point's row
// or column, leaves no mark.
struct DrawnOn {
    tk::Raster& Screen;
    tk::Raster& Back;
    Look Shown{};
    LookGrid* Grid = nullptr;
};
