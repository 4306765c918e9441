#include "engine/RenderLoop.h"

#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/ViewFit.h"

namespace {

// Where the loop sets each point: the screen and the back buffer, with pointers and sizes
// fetched once per chunk. The two are the same size but for a moment inside a resize, so the
// usual sink tests the bounds once for both.
struct SameSizeSink {
    tk::Pixel* Screen;
    tk::Pixel* Back;
    unsigned Width, Height;

    SameSizeSink(tk::Raster& screen, tk::Raster& back)
        : Screen(screen.Bits()), Back(back.Bits()), Width(unsigned(screen.Width())),
          Height(unsigned(screen.Height())) {}

    void Put(int x, int y, tk::Pixel p) const {
        if (unsigned(x) < Width && unsigned(y) < Height) {
            const std::size_t at = std::size_t(y) * Width + unsigned(x);
            Screen[at] = p;
            Back[at] = p;
        }
    }
};

struct TwoSizeSink {
    SameSizeSink OnScreen, InBack;

    TwoSizeSink(tk::Raster& screen, tk::Raster& back)
        : OnScreen(screen, screen), InBack(back, back) {}

    void Put(int x, int y, tk::Pixel p) const {
        OnScreen.Put(x, y, p);
        InBack.Put(x, y, p);
    }
};

template <class Selector, class Sink>
void RunPoints(EngineState& engine, int from, int to, const Selector& selector, const Sink& sink) {
    const tk::Pixel pixel = tk::ToPixel(engine.PointColor);
    const double limit = engine.OverflowLimit;
    const double scale = engine.Scale, offset_x = engine.OffsetX, offset_y = engine.OffsetY;
    // The state the loop carries from point to point lives in locals for the chunk; the map
    // in use is a pointer into the table, or to the map the chunk started with.
    const Coefficients start_map = engine.CurrentTransform;
    const Coefficients* map = &start_map;
    EngineState generator;
    generator.RandomState = engine.RandomState;
    double x = engine.CurX, y = engine.CurY;
    double min_x = engine.MinX, max_x = engine.MaxX, min_y = engine.MinY, max_y = engine.MaxY;
    int pixel_x = engine.LastPixelX, pixel_y = engine.LastPixelY;
    bool clamped = false;

    for (int k = from; k < to; ++k) {
        const int row = selector.Select(NextDrawStep(generator));
        map = row < MaxRows ? &engine.Table[std::size_t(row)].Map : map;

        // StepPoint: y' uses the old x. A coordinate beyond the limit, or NaN, is clamped.
        double next_x = (x * map->A + y * map->B) + map->E;
        double next_y = (x * map->C + y * map->D) + map->F;
        if (!WithinLimit(next_x, limit) || !WithinLimit(next_y, limit)) [[unlikely]] {
            if (!WithinLimit(next_x, limit))
                next_x = LimitOnSideOf(next_x, limit);
            if (!WithinLimit(next_y, limit))
                next_y = LimitOnSideOf(next_y, limit);
            clamped = true;
        }
        x = next_x;
        y = next_y;

        // MapToPixel, then the pixel on the screen and in the back buffer.
        pixel_x = PixelOnAxis((x + offset_x) * scale, pixel_x);
        pixel_y = PixelOnAxis((offset_y - y) * scale, pixel_y);
        sink.Put(pixel_x, pixel_y, pixel);

        min_x = min_x > x ? x : min_x;
        max_x = max_x < x ? x : max_x;
        min_y = min_y > y ? y : min_y;
        max_y = max_y < y ? y : max_y;
    }

    engine.RandomState = generator.RandomState;
    engine.CurrentTransform = *map;
    engine.OverflowWarning = engine.OverflowWarning || clamped;
    engine.CurX = x;
    engine.CurY = y;
    engine.MinX = min_x;
    engine.MaxX = max_x;
    engine.MinY = min_y;
    engine.MaxY = max_y;
    engine.LastPixelX = pixel_x;
    engine.LastPixelY = pixel_y;
}

template <class Selector>
void RunPoints(EngineState& engine, int from, int to, const Selector& selector, tk::Raster& screen,
               tk::Raster& back) {
    if (screen.Width() == back.Width() && screen.Height() == back.Height())
        RunPoints(engine, from, to, selector, SameSizeSink(screen, back));
    else
        RunPoints(engine, from, to, selector, TwoSizeSink(screen, back));
}

} // namespace

void RenderPoints(EngineState& engine, int from, int to, tk::Raster& screen, tk::Raster& back) {
    if (from >= to)
        return;
    const DrawBounds bounds(engine.Table);
    // The look-up table pays for its building after a few thousand points.
    if (to - from >= 4096) {
        BlockSelector blocks;
        if (blocks.Build(bounds))
            return RunPoints(engine, from, to, blocks, screen, back);
    }
    RunPoints(engine, from, to, ComparingSelector(bounds), screen, back);
}
