// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"

// A picture's view: where the model's plane lies on the canvas, and back. The collage, the zoom,
// the fit and the loop that maps each point to its pixel all speak of it.

struct PlanePoint {
    double X = 0, Y = 0;
    bool operator==(const PlanePoint&) const = default;
};

// The bounding rectangle of a picture's points, in model units.
struct PictureBounds {
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    bool operator==(const PictureBounds&) const = default;
};

// How a picture was mapped to the canvas: the point (x, y) lies at
// ((x + OffsetX) * Scale, (OffsetY - y) * Scale), y growing upwards on the screen. A pixel
// (i, j) covers [i, i + 1) x [j, j + 1) of these coordinates.
struct PictureView {
    double Scale = 1, OffsetX = 0, OffsetY = 0;
    bool operator==(const PictureView&) const = default;
};

PictureView ViewOf(const EngineState& engine);
PictureBounds BoundsOf(const EngineState& engine);

PlanePoint ToCanvas(const PictureView& view, PlanePoint model);
PlanePoint ToModel(const PictureView& view, PlanePoint canvas);
// A travel of the pointer, in pixels, as a travel in model units.
PlanePoint ModelTravel(const PictureView& view, double dx, double dy);
