// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/LaneLoop.h"
#include "develop/PointLoop.h"
#include "develop/Stretch.h"
#include "engine/Collage.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/Zoom.h"
#include "support/Developed.h"
#include "toolkit/Raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <tuple>

// Lanes held to RunPoints: each lane must end exactly where RunPoints, run on that lane's start
// alone, ends, with the same points landed in the same order, bit for bit.

// The picture's state with a lane's path, bounds and clamps: where RunPoints starts the lane,
// and what the one comparator of states (support/Developed.h) holds two lanes to.
inline EngineState StateOf(const Lane& lane, EngineState e = {}) {
    MovePathTo(e, lane.Path);
    e.MinX = lane.MinX;
    e.MaxX = lane.MaxX;
    e.MinY = lane.MinY;
    e.MaxY = lane.MaxY;
    e.OverflowWarning = lane.Clamped;
    return e;
}

// The lane moved to where the picture's state `e` stands: its path, bounds and clamps.
inline void MoveLaneTo(Lane& lane, const EngineState& e) {
    lane.Path = PathOf(e);
    lane.MinX = e.MinX;
    lane.MaxX = e.MaxX;
    lane.MinY = e.MinY;
    lane.MaxY = e.MaxY;
    lane.Clamped = e.OverflowWarning;
}

// The state a stretch ends in, its bounds and clamps, as a lane would hold it.
inline EngineState StateOf(const StretchResult& stretch) {
    Lane lane;
    lane.Path = stretch.End;
    lane.MinX = stretch.MinX;
    lane.MaxX = stretch.MaxX;
    lane.MinY = stretch.MinY;
    lane.MaxY = stretch.MaxY;
    lane.Clamped = stretch.Clamped;
    return StateOf(lane);
}

// The lane as RunPoints leaves it after its Iterations points in the filled view, samples of the
// picture's words where it has them in use, or, given `hits`, after drawing them all into `hits`.
inline Lane RunPointsAlone(const EngineState& picture, const LaneFill& fill, const Lane& start,
                           const HitMask::Sink* hits = nullptr) {
    EngineState e = StateOf(start, picture);
    AreaFill area{
        .Width = fill.Width, .Height = fill.Height, .Budget = start.Iterations, .Wanted = INT_MAX};
    Lane after = start;
    const ComparingSelector selector{DrawBounds(e.Table)};
    if (hits)
        RunPoints(e, 0, start.Iterations, selector, *hits);
    else if (fill.Coloured)
        RunFill(e, area, selector, LandingSink<true>{&after.Landed, fill.Rule});
    else
        RunFill(e, area, selector, LandingSink<false>{&after.Landed, {}});
    MoveLaneTo(after, e);
    return after;
}

// The lane as RunPoints leaves it after its Iterations points handed to a look's sink, with no
// view to fill: every point with a pixel of its own in Landed, the colour moved when coloured.
inline Lane RunPointsMarking(const EngineState& picture, const LaneFill& look, const Lane& start) {
    EngineState e = StateOf(start, picture);
    Lane after = start;
    const ComparingSelector selector{DrawBounds(e.Table)};
    if (look.Coloured)
        RunPoints(e, 0, start.Iterations, selector, LandingSink<true>{&after.Landed, look.Rule});
    else
        RunPoints(e, 0, start.Iterations, selector, LandingSink<false>{&after.Landed, {}});
    MoveLaneTo(after, e);
    return after;
}

inline std::uint64_t Bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

inline void ExpectSameLane(const Lane& got, const Lane& want) {
    EXPECT_EQ(Differences(StateOf(got), StateOf(want)), "");
    ASSERT_EQ(got.Landed.size(), want.Landed.size());
    for (std::size_t i = 0; i < got.Landed.size(); ++i) {
        const LookPoint &g = got.Landed[i], &w = want.Landed[i];
        const bool same = g.PixelX == w.PixelX && g.PixelY == w.PixelY &&
                          Bits(g.MappedX) == Bits(w.MappedX) &&
                          Bits(g.MappedY) == Bits(w.MappedY) && Bits(g.Colour) == Bits(w.Colour);
        ASSERT_TRUE(same) << "landing " << i << ": " << g.PixelX << "," << g.PixelY << " / "
                          << w.PixelX << "," << w.PixelY;
    }
}

// K lanes from the picture's state, each its own: the generator moved on by a different
// number of draws, a different point, last pixel and colour, and, for every other lane, a map
// of its own, which only a draw that selects no row would apply again. Half start with the
// bounds of a stretch (the first point replaces each), half with the picture's. `extra`
// lengthens lane j by j * extra points.
template <std::size_t K>
std::array<Lane, K> LaneStarts(const EngineState& picture, int iterations, int extra = 0) {
    std::array<Lane, K> lanes;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < K; ++j) {
        Lane& lane = lanes[j];
        lane.Path = PathOf(picture);
        lane.Path.Generator = Advanced(picture.Generator, 1 + 7919 * j);
        lane.Path.X = 0.1 * double(j);
        lane.Path.Y = -0.05 * double(j);
        lane.Path.PixelX = int(j);
        lane.Path.PixelY = 2 * int(j);
        lane.Path.Colour = 0.1 * double(j % 10);
        if (j % 2 == 1)
            lane.Path.Map = {
                .A = 0.5, .B = 0.1, .C = -0.1, .D = 0.5, .E = 0.01 * double(j), .F = 0.2};
        if (j % 2 == 0) {
            lane.MinX = lane.MinY = Infinity;
            lane.MaxX = lane.MaxY = -Infinity;
        } else {
            lane.MinX = picture.MinX;
            lane.MaxX = picture.MaxX;
            lane.MinY = picture.MinY;
            lane.MaxY = picture.MaxY;
        }
        lane.Iterations = iterations + int(j) * extra;
    }
    return lanes;
}

// FillLanes against RunPoints, lane by lane, for four and eight lanes, of equal and unequal
// lengths, plain and coloured.
inline void ExpectLanesAsRunPoints(const EngineState& picture, double width, double height,
                                   int iterations) {
    for (bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured" : "plain");
        LaneFill fill{.Width = width, .Height = height, .Coloured = coloured, .Rule = {}};
        for (std::size_t r = 0; r < MaxRows; ++r)
            fill.Rule.RowColours[r] = 0.9 - 0.1 * double(r);
        fill.Rule.Speed = 0.3;
        for (int extra : {0, 13}) {
            SCOPED_TRACE("unequal by " + std::to_string(extra));
            const auto check = [&](auto lanes) {
                const auto starts = lanes;
                FillLanes(picture, fill, lanes);
                for (std::size_t j = 0; j < lanes.size(); ++j) {
                    SCOPED_TRACE("lane " + std::to_string(j) + " of " +
                                 std::to_string(lanes.size()));
                    ExpectSameLane(lanes[j], RunPointsAlone(picture, fill, starts[j]));
                }
            };
            check(LaneStarts<4>(picture, iterations, extra));
            check(LaneStarts<8>(picture, iterations, extra));
        }
    }
}

// FillLanesInto against RunPoints, lane by lane, for four and eight lanes of equal and unequal
// lengths: each lane ends where RunPoints ends, and its mask holds exactly the pixels of
// RunPoints's landings but those the lane added to Landed, which with Drawn are as many as
// RunPoints's landings.
inline void ExpectLanesIntoMasksAsRunPoints(const EngineState& picture, int width, int height,
                                            int iterations) {
    const LaneFill fill{
        .Width = double(width), .Height = double(height), .Coloured = false, .Rule = {}};
    for (int extra : {0, 13}) {
        SCOPED_TRACE("unequal by " + std::to_string(extra));
        const auto check = [&](auto lanes) {
            constexpr std::size_t K = std::tuple_size_v<decltype(lanes)>;
            const auto starts = lanes;
            std::array<HitMask, K> masks;
            std::array<HitMask::Sink, K> sinks;
            for (std::size_t j = 0; j < K; ++j) {
                masks[j].Reset(width, height);
                sinks[j] = masks[j].Writer();
            }
            FillLanesInto(picture, fill, sinks, lanes);
            for (std::size_t j = 0; j < K; ++j) {
                SCOPED_TRACE("lane " + std::to_string(j) + " of " + std::to_string(K));
                const Lane alone = RunPointsAlone(picture, fill, starts[j]);
                EXPECT_EQ(Differences(StateOf(lanes[j]), StateOf(alone)), "");
                EXPECT_EQ(std::size_t(lanes[j].Drawn) + lanes[j].Landed.size(),
                          alone.Landed.size());
                HitMask want, got = masks[j];
                want.Reset(width, height);
                for (const LookPoint& p : alone.Landed)
                    want.Writer().Put(p.PixelX, p.PixelY, tk::Pixel{});
                for (const LookPoint& p : lanes[j].Landed)
                    got.Writer().Put(p.PixelX, p.PixelY, tk::Pixel{});
                EXPECT_TRUE(got == want);
            }
        };
        check(LaneStarts<4>(picture, iterations, extra));
        check(LaneStarts<8>(picture, iterations, extra));
    }
}

// MarkLanes against RunPoints handing its points to a look, lane by lane, for four and eight
// lanes, of equal and unequal lengths, in one colour and in colour.
inline void ExpectMarkedLanesAsRunPoints(const EngineState& picture, int iterations) {
    for (bool coloured : {false, true}) {
        SCOPED_TRACE(coloured ? "coloured" : "one colour");
        LaneFill look{.Coloured = coloured, .Rule = {}};
        for (std::size_t r = 0; r < MaxRows; ++r)
            look.Rule.RowColours[r] = 0.9 - 0.1 * double(r);
        look.Rule.Speed = 0.3;
        for (int extra : {0, 13}) {
            SCOPED_TRACE("unequal by " + std::to_string(extra));
            const auto check = [&](auto lanes) {
                const auto starts = lanes;
                MarkLanes(picture, look, lanes);
                for (std::size_t j = 0; j < lanes.size(); ++j) {
                    SCOPED_TRACE("lane " + std::to_string(j) + " of " +
                                 std::to_string(lanes.size()));
                    ExpectSameLane(lanes[j], RunPointsMarking(picture, look, starts[j]));
                }
            };
            check(LaneStarts<4>(picture, iterations, extra));
            check(LaneStarts<8>(picture, iterations, extra));
        }
    }
}

// A lane's hits as a picture.
inline tk::Raster Painted(const HitMask& hits, int width, int height) {
    tk::Raster picture(width, height);
    for (int y = 0; y < std::min(hits.Height(), height); ++y) {
        const std::span<const std::uint64_t> row = hits.Row(y);
        for (int x = 0; x < std::min(int(row.size()) * 64, width); ++x)
            if (row[std::size_t(x / 64)] >> (x % 64) & 1)
                picture.SetPixel(x, y, tk::Green);
    }
    return picture;
}

// DrawLanes against RunPoints drawing into a mask of its own, lane by lane, for four and
// eight lanes of equal and unequal lengths.
inline void ExpectDrawnLanesAsRunPoints(const EngineState& picture, int width, int height,
                                        int iterations) {
    for (int extra : {0, 13}) {
        SCOPED_TRACE("unequal by " + std::to_string(extra));
        const auto check = [&](auto lanes) {
            constexpr std::size_t K = std::tuple_size_v<decltype(lanes)>;
            const auto starts = lanes;
            std::array<HitMask, K> got, want;
            std::array<HitMask::Sink, K> writers;
            for (std::size_t j = 0; j < K; ++j) {
                got[j].Reset(width, height);
                want[j].Reset(width, height);
                writers[j] = got[j].Writer();
            }
            DrawLanes(picture, writers, lanes);
            for (std::size_t j = 0; j < K; ++j) {
                SCOPED_TRACE("lane " + std::to_string(j) + " of " + std::to_string(K));
                const HitMask::Sink alone = want[j].Writer();
                ExpectSameLane(lanes[j], RunPointsAlone(picture, {}, starts[j], &alone));
                EXPECT_TRUE(
                    Painted(got[j], width, height).SamePixels(Painted(want[j], width, height)));
            }
        };
        check(LaneStarts<4>(picture, iterations, extra));
        check(LaneStarts<8>(picture, iterations, extra));
    }
}

// The picture's state with its view set to `view`.
inline EngineState InView(EngineState e, const PictureView& view) {
    e.Scale = view.Scale;
    e.OffsetX = view.OffsetX;
    e.OffsetY = view.OffsetY;
    return e;
}
