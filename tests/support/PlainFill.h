// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Collage.h"
#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// What a picture that fills its view must be, written the plain way: the same draws, point
// after point, each kept where its place on the canvas falls within the width x height area,
// until the area holds PointCount - 1 points besides the first or 1000 times PointCount have
// been made, or, given `most_made`, that many. `e` starts at the picture's first point; it is left
// after its last, with PointsDone and PointsIterated counted so, and the last pixel that of the
// last point kept.
inline tk::Raster FillPlainly(EngineState& e, int width, int height, std::int64_t most_made = -1) {
    tk::Raster picture(width, height);
    picture.Fill(tk::SystemColor::ButtonFace);
    std::int64_t made = 1, landed = 1;
    const std::int64_t limit = most_made >= 0 ? most_made : std::int64_t(1000) * e.PointCount;
    while (made < limit && (most_made >= 0 || landed < e.PointCount)) {
        SelectRow(e, UniformDraw(e.Generator));
        StepPoint(e, e.CurX, e.CurY);
        ++made;
        e.MinX = std::min(e.MinX, e.CurX);
        e.MaxX = std::max(e.MaxX, e.CurX);
        e.MinY = std::min(e.MinY, e.CurY);
        e.MaxY = std::max(e.MaxY, e.CurY);
        const double x = std::floor((e.CurX + e.OffsetX) * e.Scale);
        const double y = std::floor((e.OffsetY - e.CurY) * e.Scale);
        if (x >= 0 && x < width && y >= 0 && y < height) {
            picture.SetPixel(int(x), int(y), e.PointColor);
            e.LastPixelX = int(x);
            e.LastPixelY = int(y);
            ++landed;
        }
    }
    e.PointsDone = int(landed);
    e.PointsIterated = made;
    return picture;
}

// The first `made` points from `start` in `view`, on a canvas `margin_x` and `margin_y` pixels
// wider on each side: its pixel (x + margin_x, y + margin_y) is the view's (x, y), so that the
// points a pan brings in from beyond the area are there too.
inline tk::Raster FillWithMargin(EngineState start, const PictureView& view, int width, int height,
                                 int margin_x, int margin_y, std::int64_t made) {
    const PictureView margined = PanBy(view, margin_x, margin_y);
    start.Scale = margined.Scale;
    start.OffsetX = margined.OffsetX;
    start.OffsetY = margined.OffsetY;
    return FillPlainly(start, width + 2 * margin_x, height + 2 * margin_y, made);
}
