// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/DeepView.h"
#include "engine/EngineState.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/ViewFit.h"
#include "engine/WordSampler.h"
#include "engine/Zoom.h"
#include "toolkit/Raster.h"

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// The renderer's one loop over points, for the chunk loop of RenderLoop.cpp and for the
// stretches that workers develop into hit masks (Stretch.cpp). What a point is drawn into is
// the sink's business; everything else is the loop's, so there is one copy of the rules, and
// every route that keeps the promise of develop/Develop.h keeps it against this loop.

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

// A sink that draws in a look (LookSinks.h) says so with `static constexpr bool DrawsLook`,
// and is handed each point as a LookPoint instead of a pixel. One that also says
// `MovesColour` carries a ColourRule `Rule`, by which the loop moves the colour coordinate at
// each point. The plain sinks say neither, and their loop is the same code as ever.
template <class Sink>
concept DrawsLook = requires {
    requires Sink::DrawsLook;
};
template <class Sink>
concept MovesColour = requires {
    requires Sink::MovesColour;
};

// A chunk of a deep view (engine/DeepView.h), as the loop runs it: an AreaFill whose every
// iteration is a sample drawn from the view's words by `Picker`.
struct WordsFill : AreaFill {
    static constexpr bool ByWords = true;
    WordPicker Picker;
};
template <class Fill>
concept SamplesWords = requires {
    requires Fill::ByWords;
};

struct LookPoint {
    int PixelX, PixelY;      // as the plain picture's
    double MappedX, MappedY; // the point on the screen before its truncation to a pixel
    double Colour;           // its colour coordinate, already moved by its row
};

// Room in a list of landings that a grown list leaves as it was: the lanes make room for a
// round's every point and write each place they made, so the zeros a std::vector writes into
// new room were a second pass over up to a megabyte a round.
template <class T> struct UnclearedRoom : std::allocator<T> {
    template <class U> struct rebind { using other = UnclearedRoom<U>; };
    UnclearedRoom() = default;
    template <class U> UnclearedRoom(const UnclearedRoom<U>&) noexcept {}
    template <class U> void construct(U* at) noexcept { ::new (static_cast<void*>(at)) U; }
    template <class U, class... Args> void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
static_assert(std::is_trivially_default_constructible_v<LookPoint>);
using LookPoints = std::vector<LookPoint, UnclearedRoom<LookPoint>>;

// The cell of a grid `cells` times finer than the pixels on one axis: the truncation of the
// mapped coordinate times `cells`, within the pixel the plain picture takes. A coordinate outside
// (0, 32767) reaches a grid only as the nought of a filled view's first pixel, and takes that
// pixel's middle cell.
inline int CellOnAxis(double mapped, int pixel, int cells) {
    const bool inside = (mapped > 0) & (mapped < 32767.0);
    const int converted = int(inside ? mapped * cells : 0.0);
    return inside ? converted : pixel * cells + cells / 2;
}

// Calls `run` with the sink that draws into the screen and the back buffer as they are sized.
template <class Run> void IntoBitmaps(tk::Raster& screen, tk::Raster& back, Run run) {
    if (screen.Width() == back.Width() && screen.Height() == back.Height())
        run(SameSizeSink(screen, back));
    else
        run(TwoSizeSink(screen, back));
}

// Produces the points k = from .. to-1 from the engine's state and leaves the state after
// them there: the point, the map in use, the generator, the last pixel, the bounds widened
// and the overflow warning set by any clamp, and, for a sink that moves it, the colour
// coordinate. A draw that selects no row leaves the coordinate where it is.
//
// In a look, a point that would keep the previous point's row or column leaves no mark; its
// last pixel moves by the plain rule all the same, so the state after the points is the plain
// loop's in every look.
//
// Given an AreaFill, the loop fills a view instead: a point off the area is not drawn at all
// (the plain loop draws it on the previous point's row or column), the points that land are
// counted, and the loop ends after the one that makes `Wanted` land; `Iterated` and `Landed`
// tell how far it went. The last pixel is that of the last point that landed.
//
// Given a WordsFill, each iteration is a sample instead (SampleByWord): the chaos game's step,
// which widens the bounds and moves the colour coordinate, then the point a word places, which
// lands or not as a filled view's point does, in the colour the word gives it.
template <class Selector, class Sink, class Fill = NoFill>
void RunPoints(EngineState& engine, int from, int to, const Selector& selector, const Sink& sink,
               Fill* fill = nullptr) {
    // Two doubles handled together, lane by lane, with the same rounding as one at a time.
    using Pair = double __attribute__((vector_size(2 * sizeof(double))));

    const tk::Pixel pixel = tk::ToPixel(engine.PointColor);
    const double limit = engine.OverflowLimit;
    const double scale = engine.Scale, offset_x = engine.OffsetX, offset_y = engine.OffsetY;
    // The state the loop carries from point to point lives in locals for the chunk; the map
    // in use is a pointer into the table, or to the map the chunk started with.
    const Coefficients start_map = engine.CurrentTransform;
    const Coefficients* map = &start_map;
    // Each row's map by a single load, cheaper than working out its place in the table.
    std::array<const Coefficients*, MaxRows> row_maps;
    for (std::size_t r = 0; r < row_maps.size(); ++r)
        row_maps[r] = &engine.Table[r].Map;
    Random generator = engine.Generator;
    double x = engine.CurX, y = engine.CurY;
    // The bounds as (x, y) pairs, both axes updated by one instruction each.
    Pair low = {engine.MinX, engine.MinY}, high = {engine.MaxX, engine.MaxY};
    int pixel_x = engine.LastPixelX, pixel_y = engine.LastPixelY;
    bool clamped = false;
    [[maybe_unused]] double colour = engine.ColourCoordinate;
    [[maybe_unused]] ColourRule rule;
    if constexpr (MovesColour<Sink>)
        rule = sink.Rule;
    [[maybe_unused]] double width = 0, height = 0;
    [[maybe_unused]] int wanted = 0, iterated = 0, landed = 0;
    if constexpr (Fill::Fills) {
        width = fill->Width;
        height = fill->Height;
        wanted = fill->Wanted;
    }
    [[maybe_unused]] WordPath path;
    if constexpr (SamplesWords<Fill>)
        path = {.X = x, .Y = y, .Generator = generator, .Colour = colour};

    for (int k = from; k < to; ++k) {
        if constexpr (SamplesWords<Fill>) {
            const WordSample s = SampleByWord<MovesColour<Sink>>(path, engine.Table, selector, rule,
                                                                 limit, fill->Picker);
            ++iterated;
            const Pair point = {path.X, path.Y};
            low = low > point ? point : low;
            high = high < point ? point : high;
            const double mapped_x = (s.X + offset_x) * scale, mapped_y = (offset_y - s.Y) * scale;
            if (int(OnArea(mapped_x, width)) & int(OnArea(mapped_y, height))) {
                pixel_x = int(mapped_x);
                pixel_y = int(mapped_y);
                if constexpr (DrawsLook<Sink>)
                    sink.Put(LookPoint{pixel_x, pixel_y, mapped_x, mapped_y, s.Colour});
                else
                    sink.Put(pixel_x, pixel_y, pixel);
                if (ViewFull(++landed, wanted))
                    break;
            }
            continue;
        }
        const int row = selector.Select(NextDrawStep(generator));
        if constexpr (Selector::AlwaysSelects)
            map = row_maps[std::size_t(row)];
        else
            map = row < MaxRows ? row_maps[std::size_t(row)] : map;
        if constexpr (MovesColour<Sink>) {
            if (Selector::AlwaysSelects || row < MaxRows)
                colour = NextColour(colour, rule.RowColours[std::size_t(row)], rule.Speed);
        }

        // StepPoint: y' uses the old x. A coordinate beyond the limit, or NaN, is clamped.
        double next_x = (x * map->A + y * map->B) + map->E;
        double next_y = (x * map->C + y * map->D) + map->F;
        if (ClampPoint(next_x, next_y, limit)) [[unlikely]]
            clamped = true;
        x = next_x;
        y = next_y;

        if constexpr (Fill::Fills) {
            ++iterated;
            const Pair point = {x, y};
            low = low > point ? point : low;
            high = high < point ? point : high;
            const double mapped_x = (x + offset_x) * scale, mapped_y = (offset_y - y) * scale;
            // Both axes tested, with no branch between them.
            if (int(OnArea(mapped_x, width)) & int(OnArea(mapped_y, height))) {
                pixel_x = int(mapped_x);
                pixel_y = int(mapped_y);
                if constexpr (DrawsLook<Sink>)
                    sink.Put(LookPoint{pixel_x, pixel_y, mapped_x, mapped_y, colour});
                else
                    sink.Put(pixel_x, pixel_y, pixel);
                if (ViewFull(++landed, wanted))
                    break;
            }
            continue;
        }

        // MapToPixel, then the pixel on the screen and in the back buffer. In a look a point
        // with no pixel of its own on an axis leaves no mark, where the plain picture sets it on
        // the previous point's row or column: so many points off the area, counted or coloured
        // there, would pile up along its edges.
        const double mapped_x = (x + offset_x) * scale;
        pixel_x = PixelOnAxis(mapped_x, pixel_x);
        const double mapped_y = (offset_y - y) * scale;
        pixel_y = PixelOnAxis(mapped_y, pixel_y);
        if constexpr (DrawsLook<Sink>) {
            if (int(HasOwnPixel(mapped_x)) & int(HasOwnPixel(mapped_y)))
                sink.Put(LookPoint{pixel_x, pixel_y, mapped_x, mapped_y, colour});
        } else {
            sink.Put(pixel_x, pixel_y, pixel);
        }

        const Pair point = {x, y};
        low = low > point ? point : low;
        high = high < point ? point : high;
    }
    if constexpr (SamplesWords<Fill>) {
        x = path.X;
        y = path.Y;
        generator = path.Generator;
        colour = path.Colour;
        clamped = path.Clamped;
        if (iterated > 0)
            map = row_maps[std::size_t(path.Row)];
    }

    engine.Generator = generator;
    engine.CurrentTransform = *map;
    engine.OverflowWarning = engine.OverflowWarning || clamped;
    engine.CurX = x;
    engine.CurY = y;
    engine.MinX = low[0];
    engine.MaxX = high[0];
    engine.MinY = low[1];
    engine.MaxY = high[1];
    engine.LastPixelX = pixel_x;
    engine.LastPixelY = pixel_y;
    if constexpr (MovesColour<Sink>)
        engine.ColourCoordinate = colour;
    if constexpr (Fill::Fills) {
        fill->Iterated = iterated;
        fill->Landed = landed;
    }
}

// The draws one iteration of the engine's picture takes: a sample's, when it is drawn from
// words, or the chaos game's one.
inline std::uint64_t DrawsPerIteration(const EngineState& engine) {
    return WordsInUse(engine) ? DrawsPerSample : 1;
}

// fill.Budget iterations of a picture that fills its view, from its state into `sink`, by its
// rule: samples of its words where it has them in use, or else the chaos game's own points.
template <class Selector, class Sink>
void RunFill(EngineState& engine, AreaFill& fill, const Selector& selector, const Sink& sink) {
    if (const ViewWords* words = WordsInUse(engine)) {
        WordsFill sampled{fill, PickerOf(*words)};
        RunPoints(engine, 0, fill.Budget, selector, sink, &sampled);
        fill.Iterated = sampled.Iterated;
        fill.Landed = sampled.Landed;
        return;
    }
    RunPoints(engine, 0, fill.Budget, selector, sink, &fill);
}

// Where points that draw nothing go, as those of a worker's warm-up: nowhere, or for a coloured
// picture nowhere but with the colour coordinate moved.
struct NoSink {
    void Put(int, int, tk::Pixel) const {}
};
struct ColourOnlySink {
    static constexpr bool DrawsLook = true, MovesColour = true;
    ColourRule Rule;
    void Put(const LookPoint&) const {}
};

// `points` iterations that draw nothing, as a worker warms up from its guess: with no view to
// fill, the loop's points into `sink`, which draws nothing; of a deep view, samples that land
// on no area, whose chaos game is the picture's and whose word is drawn and placed all the same.
template <class Selector, class Sink>
void WarmPoints(EngineState& engine, int points, const Selector& selector, const Sink& sink) {
    if (const ViewWords* words = WordsInUse(engine)) {
        WordsFill nowhere{AreaFill{.Budget = points, .Wanted = INT_MAX}, PickerOf(*words)};
        RunPoints(engine, 0, points, selector, sink, &nowhere);
        return;
    }
    RunPoints(engine, 0, points, selector, sink);
}

// Calls `run` with the quickest selector for the table and a run of `count` points: the look-up
// table pays for its building after a few thousand points.
template <class Run> void WithQuickestSelector(const EngineState& engine, int count, Run run) {
    const DrawBounds bounds(engine.Table);
    if (count >= 4096) {
        BlockSelector blocks;
        if (blocks.Build(bounds))
            return run(blocks);
    }
    run(ComparingSelector(bounds));
}

// Produces the points k = from .. to-1 into `sink` with the quickest selector for the table.
template <class Sink> void RenderWith(EngineState& engine, int from, int to, const Sink& sink) {
    if (from >= to)
        return;
    WithQuickestSelector(engine, to - from, [&](const auto& selector) {
        RunPoints(engine, from, to, selector, sink);
    });
}

// The same for a chunk that fills a view: at most fill.Budget points.
template <class Sink> void FillWith(EngineState& engine, AreaFill& fill, const Sink& sink) {
    fill.Iterated = fill.Landed = 0;
    if (fill.Budget <= 0 || fill.Wanted <= 0)
        return;
    WithQuickestSelector(engine, fill.Budget,
                         [&](const auto& selector) { RunFill(engine, fill, selector, sink); });
}
