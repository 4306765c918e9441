// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/PointLoop.h"
#include "develop/Stretch.h"
#include "engine/EngineState.h"
#include "engine/Look.h"

#include <array>
#include <cstddef>
#include <vector>

// Several independent paths of one picture advanced at once, four lanes to an AVX2 register.
// One path cannot go faster than its step's chain of a multiplication and two additions, and
// the scalar loop spends some sixty instructions a point besides; four paths side by side
// share each instruction. Every lane rounds as RunPoints does, one operation at a time and
// never fused, so that a lane keeps the promise of develop/Develop.h against RunPoints from the
// same start. For a worker's stretches: each lane starts from its own
// PathState and hands back where it ended. bench/LaneBench.cpp measures them against
// RunPoints; LanesInVectors says whether this processor runs them in vectors at all.

// The view every lane fills, as RunPoints fills it given an AreaFill: the picture's table,
// scale, offsets and overflow limit, and an area of Width x Height pixels. Coloured lanes
// move their colour coordinate by the rule.
struct LaneFill {
    double Width = 0, Height = 0;
    bool Coloured = false;
    ColourRule Rule;
};

// A step's points of four lanes in a look, as the step leaves them: mapped onto the screen, each
// lane's colour coordinate, and which lanes have a pixel of their own on both axes (bit j).
struct alignas(32) MarkedStep {
    double MappedX[4], MappedY[4], Colour[4];
    int Own;

    // Lane j's point, as RunPoints hands it to a look's sink.
    LookPoint Point(int j) const {
        return {int(MappedX[j]), int(MappedY[j]), MappedX[j], MappedY[j], Colour[j]};
    }
};

// Where a lane in a look hands its points on, a run of steps at a time, without a list between:
// `Take(Into, steps, run, j)` takes lane j's points of `run` steps, in order.
struct LaneMarker {
    const void* Into = nullptr;
    void (*Take)(const void* into, const MarkedStep* steps, int run, int j) = nullptr;
};

// One lane's work. Path, the bounds and Clamped are where the lane starts and, after the run,
// where it stands; the points that landed in the area are added to Landed in order. In a look
// (MarkLanes) a lane with a Marker hands its points to it instead, as far as the lanes run side
// by side, and to Landed beyond.
struct Lane {
    PathState Path;
    int Iterations = 0;
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    bool Clamped = false;
    LookPoints Landed;
    LaneMarker Marker;
    int Drawn = 0; // landings drawn into a hit mask by FillLanesInto, not added to Landed
};

// Where RunPoints puts a lane's landings: in order, each with its colour coordinate, which
// the loop moves when coloured.
template <bool Coloured> struct LandingSink {
    static constexpr bool DrawsLook = true, MovesColour = Coloured;
    LookPoints* Into;
    ColourRule Rule;
    void Put(const LookPoint& p) const { Into->push_back(p); }
};

// Iterates each lane's Iterations points in the view of `picture` filled by `fill`, exactly as
// RunPoints with an AreaFill of that geometry whose Wanted is never reached. K is 4 or 8: eight
// lanes are two groups of four. Lanes of unequal length run side by side as far as the
// shortest, and each goes on alone from there.
template <std::size_t K>
void FillLanes(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes);

// FillLanes for a plain picture's stretch, which keeps its landings only as hits: a lane's
// landings are drawn into its mask of `hits`, and counted in its Drawn, where that is quicker
// than a list between (a deep view's samples in vectors, all masks of the fill's size), and
// are added to its Landed as FillLanes adds them elsewhere. Drawn and Landed's new points
// together are the lane's landings; the last pixel is that of the last of them.
template <std::size_t K>
void FillLanesInto(const EngineState& picture, const LaneFill& fill,
                   const std::array<HitMask::Sink, K>& hits, std::array<Lane, K>& lanes);

// The same, one lane after another by RunPoints itself: what FillLanes does on a processor
// without AVX2.
template <std::size_t K>
void FillLanesInTurn(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes);

// The loop with no view to fill, for the whole attractor: each lane's every point drawn, as
// RunPoints draws it, into that lane's hits (HitMask); Landed stays as it was. The lanes run
// in vectors when all the masks have one size, not empty, and otherwise in turn.
template <std::size_t K>
void DrawLanes(const EngineState& picture, const std::array<HitMask::Sink, K>& hits,
               std::array<Lane, K>& lanes);
template <std::size_t K>
void DrawLanesInTurn(const EngineState& picture, const std::array<HitMask::Sink, K>& hits,
                     std::array<Lane, K>& lanes);

// The loop in a look, with no view to fill: each lane's every point with a pixel of its own on
// both axes added to Landed in order, as RunPoints hands them to a look's sink, the colour
// coordinate moved by `look`'s rule when Coloured (its Width and Height play no part).
template <std::size_t K>
void MarkLanes(const EngineState& picture, const LaneFill& look, std::array<Lane, K>& lanes);
template <std::size_t K>
void MarkLanesInTurn(const EngineState& picture, const LaneFill& look, std::array<Lane, K>& lanes);

// Whether this processor runs the lanes in vectors.
bool LanesInVectors();
