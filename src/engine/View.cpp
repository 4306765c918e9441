// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/View.h"

PictureView ViewOf(const EngineState& engine) {
    return {.Scale = engine.Scale, .OffsetX = engine.OffsetX, .OffsetY = engine.OffsetY};
}

PictureBounds BoundsOf(const EngineState& engine) {
    return {.MinX = engine.MinX, .MaxX = engine.MaxX, .MinY = engine.MinY, .MaxY = engine.MaxY};
}

PlanePoint ToCanvas(const PictureView& view, PlanePoint model) {
    return {.X = (model.X + view.OffsetX) * view.Scale, .Y = (view.OffsetY - model.Y) * view.Scale};
}

PlanePoint ToModel(const PictureView& view, PlanePoint canvas) {
    return {.X = canvas.X / view.Scale - view.OffsetX, .Y = view.OffsetY - canvas.Y / view.Scale};
}

PlanePoint ModelTravel(const PictureView& view, double dx, double dy) {
    return {.X = dx / view.Scale, .Y = -dy / view.Scale};
}
