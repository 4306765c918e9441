// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Stretch.h"

#include "engine/PointLoop.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameBits(const Coefficients& a, const Coefficients& b) {
    return SameBits(a.A, b.A) && SameBits(a.B, b.B) && SameBits(a.C, b.C) && SameBits(a.D, b.D) &&
           SameBits(a.E, b.E) && SameBits(a.F, b.F);
}

// The warm-up draws nothing.
struct NoSink {
    void Put(int, int, tk::Pixel) const {}
};

// Points between two looks at the watch: about a third of a millisecond.
constexpr int PointsPerLook = 1 << 16;

template <class Selector>
bool RunStretch(EngineState& e, const Selector& selector, const StretchPlan& plan,
                StretchResult& result, StretchWatch& watch) {
    RunPoints(e, plan.WarmFrom, plan.Begin, selector, NoSink());
    result.Start = PathOf(e);
    // The stretch's own bounds: the first of its points replaces each.
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    e.MinX = e.MinY = Infinity;
    e.MaxX = e.MaxY = -Infinity;
    e.OverflowWarning = false;
    const HitMask::Sink sink = result.Hits.Writer();
    for (int from = plan.Begin; from < plan.End; from += PointsPerLook) {
        if (watch.Cancel.load(std::memory_order_relaxed))
            return false;
        RunPoints(e, from, std::min(plan.End, from + PointsPerLook), selector, sink);
        watch.Blocks.fetch_add(1, std::memory_order_relaxed);
    }
    result.End = PathOf(e);
    result.MinX = e.MinX;
    result.MaxX = e.MaxX;
    result.MinY = e.MinY;
    result.MaxY = e.MaxY;
    result.Clamped = e.OverflowWarning;
    return true;
}

} // namespace

PathState PathOf(const EngineState& engine) {
    return {.X = engine.CurX,
            .Y = engine.CurY,
            .Map = engine.CurrentTransform,
            .PixelX = engine.LastPixelX,
            .PixelY = engine.LastPixelY,
            .Generator = engine.Generator,
            .Colour = engine.ColourCoordinate};
}

void MovePathTo(EngineState& engine, const PathState& path) {
    engine.CurX = path.X;
    engine.CurY = path.Y;
    engine.CurrentTransform = path.Map;
    engine.LastPixelX = path.PixelX;
    engine.LastPixelY = path.PixelY;
    engine.Generator = path.Generator;
    engine.ColourCoordinate = path.Colour;
}

bool SameBits(const PathState& a, const PathState& b) {
    return SameBits(a.X, b.X) && SameBits(a.Y, b.Y) && SameBits(a.Map, b.Map) &&
           a.PixelX == b.PixelX && a.PixelY == b.PixelY && a.Generator.State == b.Generator.State &&
           SameBits(a.Colour, b.Colour);
}

void HitMask::Reset(int width, int height) {
    Width_ = unsigned(std::max(width, 0));
    Height_ = unsigned(std::max(height, 0));
    RowWords_ = (Width_ + 63) / 64;
    Words_.assign(std::size_t(RowWords_) * Height_, 0);
}

void HitMask::Paint(tk::Pixel pixel, tk::Raster& screen, tk::Raster& back) const {
    const TwoSizeSink sink(screen, back);
    for (unsigned y = 0; y < Height_; ++y) {
        const std::uint64_t* row = Words_.data() + std::size_t(y) * RowWords_;
        for (unsigned w = 0; w < RowWords_; ++w) {
            for (std::uint64_t bits = row[w]; bits != 0; bits &= bits - 1)
                sink.Put(int(w * 64 + unsigned(std::countr_zero(bits))), int(y), pixel);
        }
    }
}

StretchSelection::StretchSelection(const TransformTable& table) : Comparing(DrawBounds(table)) {
    BlocksUsable = Blocks.Build(DrawBounds(table));
}

bool DevelopStretch(const EngineState& known, const StretchSelection& selection,
                    const StretchPlan& plan, int width, int height, StretchResult& result,
                    StretchWatch& watch) {
    EngineState e = known;
    e.Generator = Advanced(known.Generator, std::uint64_t(plan.WarmFrom - plan.KnownAt));
    result.Hits.Reset(width, height);
    if (selection.BlocksUsable)
        return RunStretch(e, selection.Blocks, plan, result, watch);
    return RunStretch(e, selection.Comparing, plan, result, watch);
}

bool StretchFollows(const StretchResult& stretch, const EngineState& engine) {
    return SameBits(stretch.Start, PathOf(engine));
}

void MergeStretch(EngineState& engine, const StretchResult& stretch, tk::Raster& screen,
                  tk::Raster& back) {
    MovePathTo(engine, stretch.End);
    // The loop's own rule: a bound moves only for a point strictly beyond it, so the first
    // of equal values (0.0 before -0.0) stays, whichever side of the seam it came from.
    engine.MinX = engine.MinX > stretch.MinX ? stretch.MinX : engine.MinX;
    engine.MaxX = engine.MaxX < stretch.MaxX ? stretch.MaxX : engine.MaxX;
    engine.MinY = engine.MinY > stretch.MinY ? stretch.MinY : engine.MinY;
    engine.MaxY = engine.MaxY < stretch.MaxY ? stretch.MaxY : engine.MaxY;
    engine.OverflowWarning = engine.OverflowWarning || stretch.Clamped;
    stretch.Hits.Paint(tk::ToPixel(engine.PointColor), screen, back);
}
