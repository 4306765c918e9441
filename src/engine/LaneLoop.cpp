// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/LaneLoop.h"

#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/Zoom.h"

#include <immintrin.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The next `points` points of one lane, by RunPoints itself.
void RunLaneInTurn(const EngineState& picture, const ComparingSelector& selector,
                   const LaneFill& fill, Lane& lane, int points) {
    if (points <= 0)
        return;
    EngineState e = picture;
    MovePathTo(e, lane.Path);
    e.MinX = lane.MinX;
    e.MaxX = lane.MaxX;
    e.MinY = lane.MinY;
    e.MaxY = lane.MaxY;
    e.OverflowWarning = false;
    // Wanted is beyond any count of landings, so the fill stops only at the budget.
    AreaFill area{.Width = fill.Width, .Height = fill.Height, .Budget = points, .Wanted = INT_MAX};
    if (fill.Coloured)
        RunPoints(e, 0, points, selector, LandingSink<true>{&lane.Landed, fill.Rule}, &area);
    else
        RunPoints(e, 0, points, selector, LandingSink<false>{&lane.Landed, {}}, &area);
    lane.Path = PathOf(e);
    lane.MinX = e.MinX;
    lane.MaxX = e.MaxX;
    lane.MinY = e.MinY;
    lane.MaxY = e.MaxY;
    lane.Clamped = lane.Clamped || e.OverflowWarning;
}

constexpr int LanesPerVector = 4;

// The draw bounds a table needs compared: those below DrawSteps. The rest no step reaches, so
// each adds nothing to the count, and the rows a draw can select are 0 .. that many.
int BoundsInUse(const DrawBounds& bounds) {
    return int(std::count_if(bounds.FirstStep.begin(), bounds.FirstStep.end(),
                             [](int first) { return first < DrawSteps; }));
}

// The rows that can be selected with `bounds` bounds in use, fetched from tables of four:
// a draw above them all selects no row, and then the lane keeps its map.
constexpr int RowsSelectable(int bounds) {
    return bounds < MaxRows ? bounds + 1 : MaxRows;
}
constexpr int TiersFor(int bounds) {
    const int rows = RowsSelectable(bounds);
    return rows <= 4 ? 1 : rows <= 8 ? 2 : 4;
}

// What a lane's point is made of besides its path: the six coefficients and the colour of
// every row, one column each, and the view.
constexpr int Columns = 7; // A, B, C, D, E, F, the row's colour
struct LaneSetup {
    alignas(32) double Column[Columns][16];
    int Bound[MaxRows];
    double Limit;
    double Scale, OffsetX, OffsetY, Width, Height;
    // A box in the plane around the area's points, a little wider: a point outside it cannot
    // land, and a point inside it is tested as RunPoints tests it.
    double LowX, HighX, LowY, HighY;
    double Speed;
};

LaneSetup SetupOf(const EngineState& picture, const LaneFill& fill, const DrawBounds& bounds) {
    LaneSetup s{};
    for (int r = 0; r < MaxRows; ++r) {
        const Coefficients& m = picture.Table[std::size_t(r)].Map;
        const double column[Columns] = {
            m.A, m.B, m.C, m.D, m.E, m.F, fill.Rule.RowColours[std::size_t(r)]};
        for (int c = 0; c < Columns; ++c)
            s.Column[c][r] = column[c];
        s.Bound[r] = bounds.FirstStep[std::size_t(r)] - 1;
    }
    s.Limit = picture.OverflowLimit;
    s.Scale = picture.Scale;
    s.OffsetX = picture.OffsetX;
    s.OffsetY = picture.OffsetY;
    s.Width = fill.Width;
    s.Height = fill.Height;
    s.Speed = fill.Rule.Speed;
    constexpr double Infinity = std::numeric_limits<double>::infinity();
    const double scale = picture.Scale;
    if (scale > 0 && std::isfinite(scale) && std::isfinite(picture.OffsetX) &&
        std::isfinite(picture.OffsetY)) {
        // A pixel and a billionth of the magnitudes involved: far more than the rounding of
        // the mapping, or of this box, can move a point.
        const double width = fill.Width / scale, height = fill.Height / scale;
        const double margin = 1 / scale + 1e-9 * (std::fabs(picture.OffsetX) +
                                                  std::fabs(picture.OffsetY) + width + height);
        s.LowX = -picture.OffsetX - margin;
        s.HighX = width - picture.OffsetX + margin;
        s.LowY = picture.OffsetY - height - margin;
        s.HighY = picture.OffsetY + margin;
    } else {
        s.LowX = s.LowY = -Infinity;
        s.HighX = s.HighY = Infinity;
    }
    return s;
}

// Four lanes' state in registers.
struct LaneVector {
    __m256i Generator;
    __m256d X, Y;
    __m256d Map[6];
    __m256d Colour;
    __m256d LowX, LowY, HighX, HighY;
};

// Four lanes' scalar side: where their landings go, their last pixels, their clamps.
struct LaneSide {
    std::vector<LookPoint>* Landed[LanesPerVector];
    int PixelX[LanesPerVector], PixelY[LanesPerVector];
    bool Clamped[LanesPerVector];
};

// Of four rows' values, each lane's row's, picked by its (2 row, 2 row + 1) in `index`: a
// double moves as its two 32-bit halves.
__attribute__((target("avx2"), always_inline)) inline __m256d Pick(const double* four,
                                                                   __m256i index) {
    return _mm256_castps_pd(
        _mm256_permutevar8x32_ps(_mm256_castpd_ps(_mm256_load_pd(four)), index));
}

// A column of up to 4 * Tiers rows, fetched four rows at a time.
template <int Tiers>
__attribute__((target("avx2"), always_inline)) inline __m256d Fetch(const double* column,
                                                                    __m256i index) {
    if constexpr (Tiers == 1) {
        return Pick(column, index);
    } else {
        // Bit 2 of the row, then bit 3, as the sign of each lane's upper half.
        const __m256d second = _mm256_castsi256_pd(_mm256_slli_epi32(index, 28));
        const __m256d low = _mm256_blendv_pd(Pick(column, index), Pick(column + 4, index), second);
        if constexpr (Tiers == 2) {
            return low;
        } else {
            const __m256d fourth = _mm256_castsi256_pd(_mm256_slli_epi32(index, 27));
            const __m256d high =
                _mm256_blendv_pd(Pick(column + 8, index), Pick(column + 12, index), second);
            return _mm256_blendv_pd(low, high, fourth);
        }
    }
}

// Advances `Vectors` groups of four lanes by `steps` points each.
template <int Bounds, bool Coloured, int Vectors>
__attribute__((target("avx2"))) void RunVectors(const LaneSetup& s, LaneVector* lanes,
                                                LaneSide* sides, int steps) {
    constexpr int Tiers = TiersFor(Bounds);
    // With every bound in use a draw may select no row: the lane keeps its map and colour.
    constexpr bool MayKeep = Bounds == MaxRows;

    // The generator's multiplier in its two 32-bit halves: the low 64 bits of the product
    // are the low halves' whole product plus the two cross products moved up by 32 bits.
    const __m256i multiplier_low = _mm256_set1_epi64x(std::int64_t(RandomMultiplier & 0xffffffffu));
    const __m256i multiplier_high = _mm256_set1_epi64x(std::int64_t(RandomMultiplier >> 32));
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i no_sign = _mm256_set1_epi64x(0x7fffffff);
    // A value below 2^32 divided by a million: its product with ceil(2^50 / 10^6), shifted.
    const __m256i magic = _mm256_set1_epi64x(0x431BDE83);
    const __m256i million = _mm256_set1_epi64x(DrawSteps);
    const __m256i halves = _mm256_set_epi32(1, 0, 1, 0, 1, 0, 1, 0);
    [[maybe_unused]] const __m256i no_row = _mm256_set1_epi32(MaxRows);
    __m256i bound[Bounds > 0 ? Bounds : 1];
    for (int i = 0; i < Bounds; ++i)
        bound[i] = _mm256_set1_epi32(s.Bound[i]);
    const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
    const __m256d limit = _mm256_set1_pd(s.Limit);
    const __m256d low_x = _mm256_set1_pd(s.LowX), high_x = _mm256_set1_pd(s.HighX);
    const __m256d low_y = _mm256_set1_pd(s.LowY), high_y = _mm256_set1_pd(s.HighY);
    [[maybe_unused]] const __m256d speed = _mm256_set1_pd(s.Speed);
    [[maybe_unused]] const __m256d rest = _mm256_set1_pd(1 - s.Speed);

    for (int k = 0; k < steps; ++k) {
#pragma GCC unroll 2
        for (int v = 0; v < Vectors; ++v) {
            LaneVector& l = lanes[v];
            // NextDrawStep.
            const __m256i state = l.Generator;
            const __m256i cross =
                _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(state, 32), multiplier_low),
                                 _mm256_mul_epu32(state, multiplier_high));
            const __m256i next =
                _mm256_add_epi64(_mm256_add_epi64(_mm256_mul_epu32(state, multiplier_low),
                                                  _mm256_slli_epi64(cross, 32)),
                                 one);
            l.Generator = next;
            const __m256i value = _mm256_and_si256(_mm256_srli_epi64(next, 32), no_sign);
            const __m256i quotient = _mm256_srli_epi64(_mm256_mul_epu32(value, magic), 50);
            const __m256i step = _mm256_sub_epi64(value, _mm256_mul_epu32(quotient, million));

            // ComparingSelector, with the step in both halves of each lane: each comparison
            // true is -1 in both, and the count comes out twice, as the row's two halves need.
            const __m256i both = _mm256_shuffle_epi32(step, 0xA0);
            __m256i row = _mm256_setzero_si256();
            for (int i = 0; i < Bounds; ++i)
                row = _mm256_sub_epi32(row, _mm256_cmpgt_epi32(both, bound[i]));
            const __m256i index = _mm256_add_epi32(_mm256_add_epi32(row, row), halves);

            __m256d map[6];
            for (int c = 0; c < 6; ++c)
                map[c] = Fetch<Tiers>(s.Column[c], index);
            [[maybe_unused]] __m256d kept;
            if constexpr (MayKeep) {
                kept = _mm256_castsi256_pd(_mm256_cmpeq_epi32(row, no_row));
                for (int c = 0; c < 6; ++c)
                    map[c] = _mm256_blendv_pd(map[c], l.Map[c], kept);
            }
            for (int c = 0; c < 6; ++c)
                l.Map[c] = map[c];
            if constexpr (Coloured) {
                // NextColour: speed * row colour + (1 - speed) * colour.
                const __m256d moved =
                    _mm256_add_pd(_mm256_mul_pd(speed, Fetch<Tiers>(s.Column[6], index)),
                                  _mm256_mul_pd(rest, l.Colour));
                if constexpr (MayKeep)
                    l.Colour = _mm256_blendv_pd(moved, l.Colour, kept);
                else
                    l.Colour = moved;
            }

            // StepPoint: y' uses the old x.
            __m256d x = _mm256_add_pd(
                _mm256_add_pd(_mm256_mul_pd(l.X, map[0]), _mm256_mul_pd(l.Y, map[1])), map[4]);
            __m256d y = _mm256_add_pd(
                _mm256_add_pd(_mm256_mul_pd(l.X, map[2]), _mm256_mul_pd(l.Y, map[3])), map[5]);

            // Beyond the limit (or NaN) on either axis, or near the area: the rare case.
            const __m256d beyond =
                _mm256_or_pd(_mm256_cmp_pd(_mm256_and_pd(x, magnitude), limit, _CMP_NLE_UQ),
                             _mm256_cmp_pd(_mm256_and_pd(y, magnitude), limit, _CMP_NLE_UQ));
            const __m256d near = _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(x, low_x, _CMP_GE_OQ),
                                                             _mm256_cmp_pd(x, high_x, _CMP_LE_OQ)),
                                               _mm256_and_pd(_mm256_cmp_pd(y, low_y, _CMP_GE_OQ),
                                                             _mm256_cmp_pd(y, high_y, _CMP_LE_OQ)));
            const int rare = _mm256_movemask_pd(_mm256_or_pd(beyond, near));
            if (rare != 0) [[unlikely]] {
                LaneSide& side = sides[v];
                alignas(32) double xs[LanesPerVector], ys[LanesPerVector], cs[LanesPerVector];
                _mm256_store_pd(xs, x);
                _mm256_store_pd(ys, y);
                _mm256_store_pd(cs, l.Colour);
                if (_mm256_movemask_pd(beyond) != 0) {
                    for (int j = 0; j < LanesPerVector; ++j)
                        if (ClampPoint(xs[j], ys[j], s.Limit))
                            side.Clamped[j] = true;
                    x = _mm256_load_pd(xs);
                    y = _mm256_load_pd(ys);
                }
                // The loop's own test of the area, lane by lane.
                for (int j = 0; j < LanesPerVector; ++j) {
                    const double mapped_x = (xs[j] + s.OffsetX) * s.Scale;
                    const double mapped_y = (s.OffsetY - ys[j]) * s.Scale;
                    if (int(OnArea(mapped_x, s.Width)) & int(OnArea(mapped_y, s.Height))) {
                        side.PixelX[j] = int(mapped_x);
                        side.PixelY[j] = int(mapped_y);
                        side.Landed[j]->push_back(
                            {side.PixelX[j], side.PixelY[j], mapped_x, mapped_y, cs[j]});
                    }
                }
            }
            l.X = x;
            l.Y = y;
            // The loop's bounds: a bound moves only for a point strictly beyond it.
            l.LowX = _mm256_min_pd(x, l.LowX);
            l.LowY = _mm256_min_pd(y, l.LowY);
            l.HighX = _mm256_max_pd(x, l.HighX);
            l.HighY = _mm256_max_pd(y, l.HighY);
        }
    }
}

using VectorRun = void (*)(const LaneSetup&, LaneVector*, LaneSide*, int);

template <int Vectors, bool Coloured, std::size_t... B>
constexpr std::array<VectorRun, sizeof...(B)> RunsFor(std::index_sequence<B...>) {
    return {&RunVectors<int(B), Coloured, Vectors>...};
}

template <int Vectors> VectorRun RunFor(int bounds, bool coloured) {
    static constexpr auto Plain = RunsFor<Vectors, false>(std::make_index_sequence<MaxRows + 1>());
    static constexpr auto InColour =
        RunsFor<Vectors, true>(std::make_index_sequence<MaxRows + 1>());
    return (coloured ? InColour : Plain)[std::size_t(bounds)];
}

template <std::size_t K>
__attribute__((target("avx2"))) void FillInVectors(const EngineState& picture, const LaneFill& fill,
                                                   std::array<Lane, K>& lanes,
                                                   const DrawBounds& bounds, int steps) {
    constexpr int Vectors = int(K) / LanesPerVector;
    const LaneSetup setup = SetupOf(picture, fill, bounds);
    LaneVector vectors[Vectors];
    LaneSide sides[Vectors];
    for (int v = 0; v < Vectors; ++v) {
        alignas(32) std::uint64_t generator[LanesPerVector];
        alignas(32) double x[LanesPerVector], y[LanesPerVector], colour[LanesPerVector];
        alignas(32) double map[6][LanesPerVector];
        alignas(32) double bound[4][LanesPerVector];
        for (int j = 0; j < LanesPerVector; ++j) {
            Lane& lane = lanes[std::size_t(v * LanesPerVector + j)];
            const PathState& p = lane.Path;
            generator[j] = p.Generator.State;
            x[j] = p.X;
            y[j] = p.Y;
            colour[j] = p.Colour;
            const double coefficients[6] = {p.Map.A, p.Map.B, p.Map.C, p.Map.D, p.Map.E, p.Map.F};
            for (int c = 0; c < 6; ++c)
                map[c][j] = coefficients[c];
            bound[0][j] = lane.MinX;
            bound[1][j] = lane.MinY;
            bound[2][j] = lane.MaxX;
            bound[3][j] = lane.MaxY;
            sides[v].Landed[j] = &lane.Landed;
            sides[v].PixelX[j] = p.PixelX;
            sides[v].PixelY[j] = p.PixelY;
            sides[v].Clamped[j] = false;
        }
        LaneVector& l = vectors[v];
        l.Generator = _mm256_load_si256(reinterpret_cast<const __m256i*>(generator));
        l.X = _mm256_load_pd(x);
        l.Y = _mm256_load_pd(y);
        l.Colour = _mm256_load_pd(colour);
        for (int c = 0; c < 6; ++c)
            l.Map[c] = _mm256_load_pd(map[c]);
        l.LowX = _mm256_load_pd(bound[0]);
        l.LowY = _mm256_load_pd(bound[1]);
        l.HighX = _mm256_load_pd(bound[2]);
        l.HighY = _mm256_load_pd(bound[3]);
    }

    RunFor<Vectors>(BoundsInUse(bounds), fill.Coloured)(setup, vectors, sides, steps);

    for (int v = 0; v < Vectors; ++v) {
        alignas(32) std::uint64_t generator[LanesPerVector];
        alignas(32) double x[LanesPerVector], y[LanesPerVector], colour[LanesPerVector];
        alignas(32) double map[6][LanesPerVector];
        alignas(32) double bound[4][LanesPerVector];
        const LaneVector& l = vectors[v];
        _mm256_store_si256(reinterpret_cast<__m256i*>(generator), l.Generator);
        _mm256_store_pd(x, l.X);
        _mm256_store_pd(y, l.Y);
        _mm256_store_pd(colour, l.Colour);
        for (int c = 0; c < 6; ++c)
            _mm256_store_pd(map[c], l.Map[c]);
        _mm256_store_pd(bound[0], l.LowX);
        _mm256_store_pd(bound[1], l.LowY);
        _mm256_store_pd(bound[2], l.HighX);
        _mm256_store_pd(bound[3], l.HighY);
        for (int j = 0; j < LanesPerVector; ++j) {
            Lane& lane = lanes[std::size_t(v * LanesPerVector + j)];
            PathState& p = lane.Path;
            p.Generator.State = generator[j];
            p.X = x[j];
            p.Y = y[j];
            if (fill.Coloured)
                p.Colour = colour[j];
            p.Map = {.A = map[0][j],
                     .B = map[1][j],
                     .C = map[2][j],
                     .D = map[3][j],
                     .E = map[4][j],
                     .F = map[5][j]};
            p.PixelX = sides[v].PixelX[j];
            p.PixelY = sides[v].PixelY[j];
            lane.MinX = bound[0][j];
            lane.MinY = bound[1][j];
            lane.MaxX = bound[2][j];
            lane.MaxY = bound[3][j];
            lane.Clamped = lane.Clamped || sides[v].Clamped[j];
        }
    }
}

} // namespace

bool LanesInVectors() {
    static const bool Avx2 = __builtin_cpu_supports("avx2");
    return Avx2;
}

template <std::size_t K>
void FillLanesInTurn(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes) {
    const ComparingSelector selector{DrawBounds(picture.Table)};
    for (Lane& lane : lanes)
        RunLaneInTurn(picture, selector, fill, lane, lane.Iterations);
}

template <std::size_t K>
void FillLanes(const EngineState& picture, const LaneFill& fill, std::array<Lane, K>& lanes) {
    static_assert(K % LanesPerVector == 0);
    if (!LanesInVectors())
        return FillLanesInTurn(picture, fill, lanes);
    const DrawBounds bounds(picture.Table);
    const int together =
        std::max(0, std::min_element(lanes.begin(), lanes.end(), [](const Lane& a, const Lane& b) {
                        return a.Iterations < b.Iterations;
                    })->Iterations);
    FillInVectors(picture, fill, lanes, bounds, together);
    const ComparingSelector selector(bounds);
    for (Lane& lane : lanes)
        RunLaneInTurn(picture, selector, fill, lane, lane.Iterations - together);
}

template void FillLanes<4>(const EngineState&, const LaneFill&, std::array<Lane, 4>&);
template void FillLanes<8>(const EngineState&, const LaneFill&, std::array<Lane, 8>&);
template void FillLanesInTurn<4>(const EngineState&, const LaneFill&, std::array<Lane, 4>&);
template void FillLanesInTurn<8>(const EngineState&, const LaneFill&, std::array<Lane, 8>&);
