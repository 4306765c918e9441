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

// One lane's work. Path, the bounds and Clamped are where the lane starts and, after the run,
// where it stands; the points that landed in the area are added to Landed in order.
struct Lane {
    PathState Path;
    int Iterations = 0;
    double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    bool Clamped = false;
    std::vector<LookPoint> Landed;
};

// Where RunPoints puts a lane's landings: in order, each with its colour coordinate, which
// the loop moves when coloured.
template <bool Coloured> struct LandingSink {
    static constexpr bool DrawsLook = true, MovesColour = Coloured;
    std::vector<LookPoint>* Into;
    ColourRule Rule;
    void Put(const LookPoint& p) const { Into->push_back(p); }
};

// Iterates each lane's Iterations points in the view of `picture` filled by `fill`, exactly as
// RunPoints with an AreaFill of that geometry whose Wanted is never reached. K is 4 or 8: eight
// lanes are two groups of four. Lanes of unequal length run side by side as far as the
// shortest, and each goes on alone from there.
template <std::size_t K>
void FillLanes(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes);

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

// Whether this processor runs the lanes in vectors.
bool LanesInVectors();
