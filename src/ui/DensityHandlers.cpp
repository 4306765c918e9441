// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Density.h"
#include "engine/Picture.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

// The picture in progress keeps the look it started with: its earlier points were never
// counted, so a shading switched on halfway would tell a false story.
void ToggleDensity(App& app) {
    app.Look.Density = !app.Look.Density;
}

void StartShading(App& app) {
    app.Screen.Look = app.Look;
    StartPreviewShading(app);
    // The counts come from one loop; the workers draw no shaded picture.
    if (app.Screen.Look.Density)
        app.Parallel.Abandon();
}

void StartPreviewShading(App& app) {
    EndShading(app);
    if (app.Screen.Look.Density)
        app.Hits.Reset(app.BackBuffer.Width(), app.BackBuffer.Height());
}

void EndShading(App& app) {
    app.Hits = HitCounts();
}

void StartPreviewPicture(App& app, EngineState& preview) {
    if (preview.ChunkSize < 1)
        preview.ChunkSize = preview.PointCount;
    ResetPicture(preview, app.Now());
    app.Form.PaintBox1_list.Canvas().Fill(tk::SystemColor::ButtonFace);
    app.BackBuffer.Fill(tk::SystemColor::ButtonFace);
    StartPreviewShading(app);
}

ChunkResult DevelopPreviewChunk(App& app, EngineState& preview) {
    tk::PaintBox& area = app.Form.PaintBox1_list;
    const ChunkResult chunk = app.Screen.Look.Density
                                  ? DevelopShadedChunk(app, preview)
                                  : DevelopChunk(preview, area.Canvas(), app.BackBuffer);
    if (chunk.Finished)
        EndShading(app);
    area.Invalidate();
    return chunk;
}

ChunkResult DevelopShadedChunk(App& app, EngineState& engine) {
    tk::Raster& screen = app.Form.PaintBox1_list.Canvas();
    const ChunkResult chunk = DevelopCountedChunk(engine, screen, app.BackBuffer, app.Hits);
    const tk::Color background = tk::SystemColor::ButtonFace;
    ShadeByDensity(app.Hits, engine.PointColor, background, app.BackBuffer);
    ShadeByDensity(app.Hits, engine.PointColor, background, screen);
    return chunk;
}
