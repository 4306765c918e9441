// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/DrawnOn.h"
#include "engine/EngineState.h"

// A deep view's part of a chunk (engine/DeepView.h) that comes before its iterations, for
// DevelopChunk to run on every route alike: the picture's words brought to the chunk's table,
// view, area and look, and, before the first sample of words found afresh, the chaos game
// settled by ordinary steps that draw nothing. The settling steps are the picture's own draws,
// taken by the caller's loop before any worker plans a stretch, so they are the same on any
// number of cores. The iterations themselves are RunPoints's (PointLoop.h, WordsFill), in
// stretches (Stretch.h) and lanes (DeepLanes.cpp) too, keeping the promise of develop/Develop.h.

// For a picture that fills its view and has iterations left; any other is left as it is.
void PrepareFillChunk(EngineState& engine, const DrawnOn& on);

// The settling steps from where the chaos game stands, for words found afresh: they widen the
// bounds, clamp, and move the colour coordinate when `coloured`, as the picture's points do, and
// leave the last pixel where it is.
void SettleChain(EngineState& engine, int steps, bool coloured, const ColourRule& rule);
