// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/LaneLoop.h"
#include "engine/EngineState.h"
#include "engine/ViewWords.h"

#include <array>
#include <cstddef>

// The samples of a deep view (engine/DeepView.h) in vector lanes, for FillLanes (LaneLoop.h) of a
// picture whose words are in use: each lane's Iterations samples, exactly as RunPoints draws them
// given a WordsFill of that geometry whose Wanted is never reached, the landings in Landed in
// order. Every lane rounds as the scalar sample does, one operation at a time and never fused.
// Given `hits`, masks of the fill's size, for a fill in one colour, the landings of the lanes
// side by side are drawn into lane j's mask and counted in its Drawn instead (FillLanesInto).
template <std::size_t K>
void SampleLanes(const EngineState& picture, const LaneFill& fill, const ViewWords& words,
                 std::array<Lane, K>& lanes, const std::array<HitMask::Sink, K>* hits = nullptr);
