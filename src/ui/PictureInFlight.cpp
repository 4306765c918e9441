// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PictureInFlight.h"

#include "develop/Develop.h"
#include "engine/Picture.h"
#include "engine/Tone.h"
#include "ui/App.h"
#include "ui/Hooks.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

void PictureInFlight::Begin(const Way& way) {
    How = way;
    Bands = GridBands();
    Due = false;
    StoppedAt_ = 0;
    Running_ = true;
}

void PictureInFlight::Stop() {
    if (Running_ && Engine.PointsDone < Engine.PointCount)
        StoppedAt_ = Engine.PointsDone;
    StopPicture(Engine);
}

void PictureInFlight::Drop() {
    Running_ = false;
    Due = false;
}

void PictureInFlight::Ticked(const ChunkResult& tick) {
    if (tick.Produced)
        StoppedAt_ = 0;
    if (!tick.Finished)
        return;
    // A plain picture stopped ends with its bar full, as it always did; one that fills its view
    // says how many of its points it had.
    if (Engine.FillsView && StoppedAt_ != 0)
        Engine.PointsDone = StoppedAt_;
    StoppedAt_ = 0;
    Running_ = false;
}

namespace {

// What the picture is drawn on, in its look and into its grid. A bitmap of its own is its
// screen and its back buffer both.
DrawnOn DrawnOnOf(App& app, PictureInFlight& picture) {
    if (!picture.How.OnDrawingArea)
        return {.Screen = picture.Image,
                .Back = picture.Image,
                .Shown = picture.Look,
                .Grid = &picture.Grid};
    return {.Screen = app.Form.PaintBox1_list.Canvas(),
            .Back = app.BackBuffer,
            .Shown = app.Screen.Look,
            .Grid = &app.Grid};
}

// Each band shows all the points of its rows so far, so a picture shown from its counts has one
// colour: the one it started in. On the drawing area that is the record's, whose start is the
// picture's or the preview's that the area shows; a colour chosen meanwhile is the next
// picture's. A picture apart from the window keeps its colour.
tk::Color BandColour(const App& app, const PictureInFlight& picture) {
    return picture.How.OnDrawingArea ? app.Screen.Start.PointColor : picture.Engine.PointColor;
}

// The grid's next band on the back buffer, and the same rows on the screen, which shows what the
// back buffer holds. True once the points are all in and a whole pass has been shown since.
bool ShowBand(const DrawnOn& on, GridBands& bands, tk::Color point, bool all_in) {
    const LookGrid& grid = *on.Grid;
    const Band band = NextBand(bands, grid.Height, GridBandRows(grid, on.Shown), all_in);
    tk::Raster& back = on.Back;
    ShowGrid(grid, on.Shown, point, back, band.From, band.To);
    tk::Raster& screen = on.Screen;
    if (&screen != &back && screen.Width() == back.Width() && screen.Height() == back.Height()) {
        // Two bitmaps, which never overlap, so memcpy: AddressSanitizer hands it on to the C
        // library, but copies for memmove (std::copy's) a byte at a time, which was a tenth of
        // the sanitized soak's time.
        const std::size_t row = std::size_t(back.Width()), first = std::size_t(band.From) * row;
        std::memcpy(screen.Bits() + first, back.Bits() + first,
                    std::size_t(band.To - band.From) * row * sizeof(tk::Pixel));
    }
    return band.Last;
}

// A chunk of the picture's points, no more in a grid than its way allows, with the workers' help
// if it has it.
ChunkResult DevelopNext(App& app, PictureInFlight& picture, const DrawnOn& on, bool gridded) {
    EngineState& engine = picture.Engine;
    const int chunk = engine.ChunkSize;
    if (gridded)
        engine.ChunkSize = std::min(chunk, picture.How.MostGridPoints);
    const ChunkResult points =
        DevelopChunk(engine, on, picture.How.Workers ? &app.Parallel : nullptr);
    engine.ChunkSize = chunk;
    return points;
}

// A tick of a picture watched as it develops: its chunk of points, then a band of its grid's
// rows; and once the points are all in, the bands left to show it whole.
ChunkResult WatchedTick(App& app, PictureInFlight& picture, const DrawnOn& on) {
    const bool gridded = NeedsGrid(on.Shown);
    const ChunkResult points = DevelopNext(app, picture, on, gridded);
    if (!gridded)
        return points;
    return {.Finished = ShowBand(on, picture.Bands, BandColour(app, picture), points.Finished),
            .Produced = points.Produced};
}

// A tick of a picture nobody watches develop: its chunks until the tick has worked its budget,
// and once its points are all in, a band of its grid's rows a tick until it is shown whole. By
// the rule of a complete picture, rather than a chunk's end: a picture whose last chunk ends on
// its last point takes no tick more.
ChunkResult UnwatchedTick(App& app, PictureInFlight& picture, const DrawnOn& on) {
    EngineState& engine = picture.Engine;
    const PictureInFlight::Way& way = picture.How;
    const bool gridded = NeedsGrid(on.Shown);
    ChunkResult tick;
    if (!picture.Bands.Closing) {
        const std::int64_t start = app.Now();
        for (int n = 0; n < way.MostChunks && !PictureComplete(engine); ++n) {
            tick.Produced |= DevelopNext(app, picture, on, gridded).Produced;
            if (app.Now() - start >= way.BudgetMs)
                break;
        }
        if (!PictureComplete(engine))
            return tick;
    }
    tick.Finished = !gridded || ShowBand(on, picture.Bands, BandColour(app, picture), true);
    return tick;
}

} // namespace

void BeginPreview(App& app, PictureInFlight& preview, const EngineState& from) {
    preview.Engine = from;
    EngineState& engine = preview.Engine;
    if (engine.ChunkSize < 1)
        engine.ChunkSize = engine.PointCount;
    ResetPicture(engine, app.Now());
    preview.Begin({.MostGridPoints = GridChunkPoints()});
    // What the drawing area shows from now on is drawn by the preview's table, count and colour.
    app.Screen.Start = engine;
    const tk::Color background = app.Screen.Look.Background;
    app.Form.PaintBox1_list.Canvas().Fill(background);
    app.BackBuffer.Fill(background);
    app.Beneath = tk::Raster();
    StartPreviewLook(app);
}

ChunkResult TickPicture(App& app, PictureInFlight& picture) {
    if (picture.How.OnDrawingArea)
        FollowDrawingArea(app);
    const DrawnOn on = DrawnOnOf(app, picture);
    const ChunkResult tick =
        picture.How.Watched ? WatchedTick(app, picture, on) : UnwatchedTick(app, picture, on);
    picture.Ticked(tick);
    // What a tick draws on the drawing area is shown at once.
    if (picture.How.OnDrawingArea)
        app.Form.PaintBox1_list.Invalidate();
    return tick;
}
