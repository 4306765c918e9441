// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/View.h"

// A view the user chooses: zooming at a point, panning by pixels, how deep a view may go, and
// which points land in it. Pure geometry over PictureView; the window decides when each runs.

// A notch of the wheel, or a press of + or -, zooms by this factor.
inline constexpr double ZoomStep = 1.25;

// `view` zoomed by `factor` (above 1 closer, below 1 farther) about the canvas point `at`: the
// model point that lay under `at` lies under it still.
PictureView ZoomAt(const PictureView& view, PlanePoint at, double factor);

// `view` with the picture moved `dx` pixels to the right and `dy` down.
PictureView PanBy(const PictureView& view, double dx, double dy);

// How far a view of an attractor may zoom. A double holds about 16 digits: the pixels of a view
// stay apart, and the points of an attractor keep their places within a small part of a pixel,
// while a pixel spans no less than a 10^12th of the attractor's size. Farther out than a view a
// thousand times the attractor's size there is nothing left to see.
struct ZoomLimits {
    double DeepestScale = 0;  // pixels per model unit at most
    double FarthestScale = 0; // and at least
};
inline constexpr double FinestPixelShare = 1e-12;
inline constexpr double WidestViewShare = 1000.0;
// For an attractor within `bounds` shown in an area of width x height pixels.
ZoomLimits LimitsOf(const PictureBounds& bounds, int width, int height);

enum class ZoomCheck { Allowed, TooDeep, TooFar };
ZoomCheck CheckScale(double scale, const ZoomLimits& limits);

// Whether a mapped coordinate lands on one of `extent` pixels, 0 .. extent-1, of its axis. NaN
// does not. Without a branch: the loop that fills a view (engine/Picture.h) asks it of every
// point.
inline bool OnArea(double mapped, double extent) {
    return (mapped >= 0) & (mapped < extent);
}
