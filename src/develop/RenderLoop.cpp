// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/RenderLoop.h"

#include "develop/PointLoop.h"

void RenderPoints(EngineState& engine, int from, int to, tk::Raster& screen, tk::Raster& back) {
    IntoBitmaps(screen, back, [&](const auto& sink) { RenderWith(engine, from, to, sink); });
}

void RenderPoints(EngineState& engine, AreaFill& fill, tk::Raster& screen, tk::Raster& back) {
    IntoBitmaps(screen, back, [&](const auto& sink) { FillWith(engine, fill, sink); });
}
