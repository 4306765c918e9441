// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/LaneLoop.h"

#include "develop/DeepLanes.h"
#include "develop/LaneVectors.h"
#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/Zoom.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

using namespace lanevec;

// What a run of lanes does with its points: keeps those that land on the view it fills, draws
// every one into a hit mask, or keeps every one with a pixel of its own, as a look's are kept.
enum class LaneRun { Fills, Draws, Marks };

// The next `points` points of one lane, by RunPoints itself: filling the view, or without a
// view to fill drawn into `hits` when there are hits, or marked in a look.
void RunLaneInTurn(const EngineState& picture, const ComparingSelector& selector,
                   const LaneFill& fill, LaneRun kind, const HitMask::Sink* hits, Lane& lane,
                   int points) {
    // A lane with nothing left comes back untouched. RunLanes counts on this: the shortest lane
    // arrives with 0 points once the vectors are done, and a lane whose Iterations is negative
    // arrives with a negative count.
    if (points <= 0)
        return;
    // The lane runs on a copy of the picture, so that the caller's path, bounds and warning stay
    // as they are, and one const picture serves every lane.
    EngineState e = picture;
    MovePathTo(e, lane.Path);
    e.MinX = lane.MinX;
    e.MaxX = lane.MaxX;
    e.MinY = lane.MinY;
    e.MaxY = lane.MaxY;
    // Cleared so that after the run it tells of this run's clamping alone; the lane's own flag
    // takes it in below and, once set, stays set.
    e.OverflowWarning = false;
    // Wanted is beyond any count of landings, so the fill stops only at the budget.
    AreaFill area{.Width = fill.Width, .Height = fill.Height, .Budget = points, .Wanted = INT_MAX};
    // Only this kind dereferences `hits`, so a drawing run must come with a mask for each lane.
    // The other kinds append to Landed, and none here looks at the lane's Marker.
    if (kind == LaneRun::Draws)
        RunPoints(e, 0, points, selector, *hits);
    else if (kind == LaneRun::Marks && fill.Coloured)
        RunPoints(e, 0, points, selector, LandingSink<true>{&lane.Landed, fill.Rule});
    else if (kind == LaneRun::Marks)
        RunPoints(e, 0, points, selector, LandingSink<false>{&lane.Landed, {}});
    else if (fill.Coloured)
        RunFill(e, area, selector, LandingSink<true>{&lane.Landed, fill.Rule});
    else
        RunFill(e, area, selector, LandingSink<false>{&lane.Landed, {}});
    // The end of this run, generator included, becomes the lane's new start, so running 80 points
    // and then 20 continues one path.
    lane.Path = PathOf(e);
    lane.MinX = e.MinX;
    lane.MaxX = e.MaxX;
    lane.MinY = e.MinY;
    lane.MaxY = e.MaxY;
    lane.Clamped = lane.Clamped || e.OverflowWarning;
}

// The loop for the bounds in use: filling a view, plain or coloured, drawing every point, or
// marking every point, plain or coloured.
VectorRun RunFor(int bounds, LaneRun kind, bool coloured) {
    // The arguments of RunOf are Coloured, Fills and Marks, in that order. Drawing ignores
    // `coloured`, since a mask is given no colour coordinate.
    switch (kind) {
    case LaneRun::Draws:
        return RunOf<false, false>(bounds);
    case LaneRun::Marks:
        return coloured ? RunOf<true, false, true>(bounds) : RunOf<false, false, true>(bounds);
    case LaneRun::Fills:
        break;
    }
    return coloured ? RunOf<true, true>(bounds) : RunOf<false, true>(bounds);
}

// The lanes in groups of four, `steps` points each, filling the view, drawing every point into
// `hits`, or marking every point.
template <std::size_t K>
__attribute__((target("avx2"))) void
RunInVectors(const EngineState& picture, const LaneFill& fill, LaneRun kind,
             const std::array<HitMask::Sink, K>* hits, std::array<Lane, K>& lanes,
             const DrawBounds& bounds, int steps) {
    // K is a multiple of four, so no lane is left over: eight lanes make two vectors, and lane 5
    // is found at v = 1, j = 1.
    constexpr int Vectors = int(K) / LanesPerVector;
    const LaneSetup setup = SetupOf(picture, fill, bounds);
    LaneVector vectors[Vectors];
    LaneSide sides[Vectors];
    for (int v = 0; v < Vectors; ++v) {
        LaneColumns columns;
        for (int j = 0; j < LanesPerVector; ++j) {
            Lane& lane = lanes[std::size_t(v * LanesPerVector + j)];
            const PathState& p = lane.Path;
            // The last pixel is loaded twice, here for the runs that compute a pixel at every step
            // and in `sides` for a fill, which sets it only on a landing.
            columns.PixelX[j] = p.PixelX;
            columns.PixelY[j] = p.PixelY;
            if (hits)
                sides[v].Hits[j] = (*hits)[std::size_t(v * LanesPerVector + j)];
            // The vector multiplication reads only the low 32 bits of each 64-bit lane, so the
            // state is split in two words: 0x0000000500000007 loads as low 7 and high 5.
            columns.GeneratorLow[j] = p.Generator.State & 0xffffffffu;
            columns.GeneratorHigh[j] = p.Generator.State >> 32;
            columns.X[j] = p.X;
            columns.Y[j] = p.Y;
            columns.Colour[j] = p.Colour;
            const double coefficients[6] = {p.Map.A, p.Map.B, p.Map.C, p.Map.D, p.Map.E, p.Map.F};
            for (int c = 0; c < 6; ++c)
                columns.Map[c][j] = coefficients[c];
            // The order low x, low y, high x, high y is that of LoadInto and StoreFrom, and the
            // read back below must keep it.
            columns.Bound[0][j] = lane.MinX;
            columns.Bound[1][j] = lane.MinY;
            columns.Bound[2][j] = lane.MaxX;
            columns.Bound[3][j] = lane.MaxY;
            // Landings are appended through this pointer during the run, so the lanes must stay
            // where they are until it ends.
            sides[v].Landed[j] = &lane.Landed;
            sides[v].Marker[j] = lane.Marker;
            sides[v].PixelX[j] = p.PixelX;
            sides[v].PixelY[j] = p.PixelY;
            sides[v].Clamped[j] = false;
        }
        columns.LoadInto(vectors[v]);
    }

    // The count of bounds in use is a template argument of the loop, so the instance is looked up
    // once here and serves every group.
    const VectorRun run = RunFor(BoundsInUse(bounds), kind, fill.Coloured);
    for (int v = 0; v < Vectors; ++v)
        run(setup, vectors[v], sides[v], steps);

    for (int v = 0; v < Vectors; ++v) {
        LaneColumns columns;
        columns.StoreFrom(vectors[v]);
        for (int j = 0; j < LanesPerVector; ++j) {
            Lane& lane = lanes[std::size_t(v * LanesPerVector + j)];
            PathState& p = lane.Path;
            // Both columns come back with leftovers in their upper halves. The shift pushes out
            // those of the high word; those of the low word must be masked off, or they would be
            // ORed into the high word.
            p.Generator.State =
                columns.GeneratorHigh[j] << 32 | (columns.GeneratorLow[j] & 0xffffffffu);
            p.X = columns.X[j];
            p.Y = columns.Y[j];
            // Without colour the loop leaves the colour register as loaded, so there is nothing to
            // hand back.
            if (fill.Coloured)
                p.Colour = columns.Colour[j];
            p.Map = {.A = columns.Map[0][j],
                     .B = columns.Map[1][j],
                     .C = columns.Map[2][j],
                     .D = columns.Map[3][j],
                     .E = columns.Map[4][j],
                     .F = columns.Map[5][j]};
            // A fill's last pixel is that of its last landing, kept on the scalar side; a run that
            // draws or marks every point moves it in the registers, as whole numbers that convert
            // exactly.
            const bool every = kind != LaneRun::Fills;
            p.PixelX = every ? int(columns.PixelX[j]) : sides[v].PixelX[j];
            p.PixelY = every ? int(columns.PixelY[j]) : sides[v].PixelY[j];
            lane.MinX = columns.Bound[0][j];
            lane.MinY = columns.Bound[1][j];
            lane.MaxX = columns.Bound[2][j];
            lane.MaxY = columns.Bound[3][j];
            lane.Clamped = lane.Clamped || sides[v].Clamped[j];
        }
    }
}

} // namespace

bool LanesInVectors() {
    // The processor is asked once, at the first call. RunInVectors is compiled for AVX2 whatever
    // the rest of the build targets, so it may run only where this is true.
    static const bool Avx2 = __builtin_cpu_supports("avx2");
    return Avx2;
}

namespace {

template <std::size_t K>
void RunInTurn(const EngineState& picture, const LaneFill& fill, LaneRun kind,
               const std::array<HitMask::Sink, K>* hits, std::array<Lane, K>& lanes) {
    // The selector depends on the table alone, so all lanes share one.
    const ComparingSelector selector{DrawBounds(picture.Table)};
    for (std::size_t j = 0; j < K; ++j)
        RunLaneInTurn(picture, selector, fill, kind, hits ? &(*hits)[j] : nullptr, lanes[j],
                      lanes[j].Iterations);
}

// Side by side as far as the shortest lane, and each lane alone from there.
template <std::size_t K>
void RunLanes(const EngineState& picture, const LaneFill& fill, LaneRun kind,
              const std::array<HitMask::Sink, K>* hits, std::array<Lane, K>& lanes) {
    // RunInVectors divides K by four and drops the remainder: with six lanes, the last two would
    // miss their points side by side.
    static_assert(K % LanesPerVector == 0);
    if (!LanesInVectors())
        return RunInTurn(picture, fill, kind, hits, lanes);
    const DrawBounds bounds(picture.Table);
    // Lanes of 100, 80, 120 and 90 points go 80 steps together, leaving 20, 0, 40 and 10. A
    // negative count is raised to 0, and the vectors then hand every lane back as it came.
    const int together =
        std::max(0, std::min_element(lanes.begin(), lanes.end(), [](const Lane& a, const Lane& b) {
                        return a.Iterations < b.Iterations;
                    })->Iterations);
    // This must come before the tails, which start from the paths and bounds it writes back.
    RunInVectors(picture, fill, kind, hits, lanes, bounds, together);
    const ComparingSelector selector(bounds);
    // A marked lane's tail goes to Landed even when it has a Marker. Where there is no AVX2 that
    // is the whole lane, so a caller that sets a Marker must read Landed too.
    for (std::size_t j = 0; j < K; ++j)
        RunLaneInTurn(picture, selector, fill, kind, hits ? &(*hits)[j] : nullptr, lanes[j],
                      lanes[j].Iterations - together);
}

} // namespace

template <std::size_t K>
void FillLanesInTurn(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes) {
    RunInTurn<K>(picture, fill, LaneRun::Fills, nullptr, lanes);
}

template <std::size_t K>
void FillLanes(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes) {
    // When the picture has words in use, SampleLanes takes over the whole job and the loops above
    // are not entered.
    if (const ViewWords* words = WordsInUse(picture))
        return SampleLanes<K>(picture, fill, *words, lanes);
    RunLanes<K>(picture, fill, LaneRun::Fills, nullptr, lanes);
}

template <std::size_t K>
void FillLanesInto(const EngineState& picture, const LaneFill& fill,
                   const std::array<HitMask::Sink, K>& hits, std::array<Lane, K>& lanes) {
    const ViewWords* words = WordsInUse(picture);
    // Sizes are compared as doubles and must match exactly: a mask 640 wide does not fit a fill of
    // 640.5. One mask that differs turns all lanes away from drawing.
    const bool fits = std::all_of(hits.begin(), hits.end(), [&](const HitMask::Sink& h) {
        return double(h.Width) == fill.Width && double(h.Height) == fill.Height;
    });
    if (words && fits && !fill.Coloured)
        return SampleLanes<K>(picture, fill, *words, lanes, &hits);
    // The masks are not passed on here, so the caller finds these landings in the lanes rather
    // than in `hits`.
    FillLanes<K>(picture, fill, lanes);
}

template <std::size_t K>
void DrawLanesInTurn(const EngineState& picture, const std::array<HitMask::Sink, K>& hits,
                     std::array<Lane, K>& lanes) {
    RunInTurn<K>(picture, {}, LaneRun::Draws, &hits, lanes);
}

template <std::size_t K>
void DrawLanes(const EngineState& picture, const std::array<HitMask::Sink, K>& hits,
               std::array<Lane, K>& lanes) {
    // An empty LaneFill will do, since only a filling run reads the area; the scale, offsets and
    // limit come from the picture.
    RunLanes<K>(picture, {}, LaneRun::Draws, &hits, lanes);
}

template <std::size_t K>
void MarkLanesInTurn(const EngineState& picture, const LaneFill& look, std::array<Lane, K>& lanes) {
    RunInTurn<K>(picture, look, LaneRun::Marks, nullptr, lanes);
}

template <std::size_t K>
void MarkLanes(const EngineState& picture, const LaneFill& look, std::array<Lane, K>& lanes) {
    RunLanes<K>(picture, look, LaneRun::Marks, nullptr, lanes);
}

// The templates are defined in this source file, so other files can link only against the
// instances listed from here on. Another K needs its own lines, and a changed signature must be
// changed here as well.
template void FillLanes<4>(const EngineState&, const LaneFill&, std::array<Lane, 4>&);
template void FillLanes<8>(const EngineState&, const LaneFill&, std::array<Lane, 8>&);
template void FillLanesInto<4>(const EngineState&, const LaneFill&,
                               const std::array<HitMask::Sink, 4>&, std::array<Lane, 4>&);
template void FillLanesInto<8>(const EngineState&, const LaneFill&,
                               const std::array<HitMask::Sink, 8>&, std::array<Lane, 8>&);
template void FillLanesInTurn<4>(const EngineState&, const LaneFill&, std::array<Lane, 4>&);
template void FillLanesInTurn<8>(const EngineState&, const LaneFill&, std::array<Lane, 8>&);
template void DrawLanes<4>(const EngineState&, const std::array<HitMask::Sink, 4>&,
                           std::array<Lane, 4>&);
template void DrawLanes<8>(const EngineState&, const std::array<HitMask::Sink, 8>&,
                           std::array<Lane, 8>&);
template void DrawLanesInTurn<4>(const EngineState&, const std::array<HitMask::Sink, 4>&,
                                 std::array<Lane, 4>&);
template void DrawLanesInTurn<8>(const EngineState&, const std::array<HitMask::Sink, 8>&,
                                 std::array<Lane, 8>&);
template void MarkLanes<4>(const EngineState&, const LaneFill&, std::array<Lane, 4>&);
template void MarkLanes<8>(const EngineState&, const LaneFill&, std::array<Lane, 8>&);
template void MarkLanesInTurn<4>(const EngineState&, const LaneFill&, std::array<Lane, 4>&);
template void MarkLanesInTurn<8>(const EngineState&, const LaneFill&, std::array<Lane, 8>&);
