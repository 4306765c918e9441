// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Iteration.h"
#include "engine/Random.h"
#include "toolkit/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// What a picture that fills its view must be, written the plain way: the same draws, point
// after point, each kept where its place on the canvas falls within the width x height area,
// until the area holds PointCount - 1 points besides the first or 1000 times PointCount have
// been made, or, given `most_made`, that many. `e` starts at the picture's first point; it is left
// after its last, with PointsDone and PointsIterated counted so.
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
            ++landed;
        }
    }
    e.PointsDone = int(landed);
    e.PointsIterated = made;
    return picture;
}
