// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Zoom.h"

#include <algorithm>

PictureView ZoomAt(const PictureView& view, PlanePoint at, double factor) {
    const PlanePoint held = ToModel(view, at);
    const double scale = view.Scale * factor;
    // ToCanvas of `held` in the new view gives `at` back: (held.X + OffsetX) * scale = at.X.
    return {.Scale = scale, .OffsetX = at.X / scale - held.X, .OffsetY = at.Y / scale + held.Y};
}

PictureView PanBy(const PictureView& view, double dx, double dy) {
    return {.Scale = view.Scale,
            .OffsetX = view.OffsetX + dx / view.Scale,
            .OffsetY = view.OffsetY + dy / view.Scale};
}

ZoomLimits LimitsOf(const PictureBounds& bounds, int width, int height) {
    // A collapsed attractor is as wide as a fresh picture's bounds start.
    constexpr double LeastSize = 1e-11;
    const double size = std::max({bounds.MaxX - bounds.MinX, bounds.MaxY - bounds.MinY, LeastSize});
    const double area = std::max({width, height, 1});
    return {.DeepestScale = 1.0 / (FinestPixelShare * size),
            .FarthestScale = area / (WidestViewShare * size)};
}

ZoomCheck CheckScale(double scale, const ZoomLimits& limits) {
    if (!(scale <= limits.DeepestScale))
        return ZoomCheck::TooDeep;
    if (!(scale >= limits.FarthestScale))
        return ZoomCheck::TooFar;
    return ZoomCheck::Allowed;
}
