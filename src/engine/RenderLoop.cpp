#include "engine/RenderLoop.h"

#include "engine/Random.h"

#include <array>

namespace {

// One raster as the loop writes it: pointer and size fetched once per chunk.
struct Target {
    tk::Pixel* Bits;
    unsigned Width;
    unsigned Height;

    explicit Target(tk::Raster& r)
        : Bits(r.Bits()), Width(unsigned(r.Width())), Height(unsigned(r.Height())) {}

    void Put(int x, int y, tk::Pixel p) const {
        if (unsigned(x) < Width && unsigned(y) < Height)
            Bits[std::size_t(y) * Width + unsigned(x)] = p;
    }
};

// The row that SelectRow would choose, found without a data-dependent branch per row: the
// first row whose threshold is above u is the first whose running maximum of thresholds is
// above it, and the running maxima are in order, so counting those at or below u gives its
// index. That holds also while a spin click has put the thresholds out of order. A count of
// MaxRows means no threshold is above u.
struct RowSelector {
    std::array<double, MaxRows> RunningMax;

    explicit RowSelector(const TransformTable& table) {
        double max = table[0].Threshold;
        for (int r = 0; r < MaxRows; ++r) {
            max = table[std::size_t(r)].Threshold > max ? table[std::size_t(r)].Threshold : max;
            RunningMax[std::size_t(r)] = max;
        }
    }

    int Select(double u) const {
        int index = 0;
        for (double t : RunningMax)
            index += u >= t;
        return index;
    }
};

} // namespace

void RenderPoints(EngineState& engine, int from, int to, tk::Raster& screen, tk::Raster& back) {
    if (from >= to)
        return;
    const RowSelector selector(engine.Table);
    const Target on_screen(screen), in_back(back);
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
        const int row = selector.Select(UniformDraw(generator));
        map = row < MaxRows ? &engine.Table[std::size_t(row)].Map : map;

        // StepPoint and MapToPixel, on locals.
        double next_x = (x * map->A + y * map->B) + map->E;
        double next_y = (x * map->C + y * map->D) + map->F;
        if (!(next_x >= -limit && next_x <= limit)) [[unlikely]] {
            next_x = next_x > 0 ? limit : -limit;
            clamped = true;
        }
        if (!(next_y >= -limit && next_y <= limit)) [[unlikely]] {
            next_y = next_y > 0 ? limit : -limit;
            clamped = true;
        }
        x = next_x;
        y = next_y;

        const double sx = (x + offset_x) * scale;
        const double sy = (offset_y - y) * scale;
        // Inside (0, 32767) a plain conversion truncates exactly as TruncateToInt32 would.
        if (sx > 0 && sx < 32767.0)
            pixel_x = int(sx);
        if (sy > 0 && sy < 32767.0)
            pixel_y = int(sy);
        on_screen.Put(pixel_x, pixel_y, pixel);
        in_back.Put(pixel_x, pixel_y, pixel);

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
