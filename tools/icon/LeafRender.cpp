// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/icon/LeafRender.h"

#include "develop/Develop.h"
#include "engine/EngineState.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"

// The icon's only contact with the engine: the same steps as a render started in the
// window, from the default table, without the window.
tk::Raster RenderDefaultLeaf(int size, int points, tk::Color background) {
    EngineState engine;
    engine.PointCount = points;
    engine.Scale = FitView(engine, size, size);
    ResetPicture(engine, 0);
    tk::Raster screen(size, size);
    tk::Raster back(size, size);
    screen.Fill(background);
    back.Fill(background);
    // The whole picture in one chunk.
    engine.ChunkSize = points;
    DevelopChunk(engine, {.Screen = screen, .Back = back});
    return screen;
}
