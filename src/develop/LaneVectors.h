// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "develop/LaneLoop.h"
#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/Zoom.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

// The lanes' loop in AVX2 registers, behind LaneLoop.cpp. Its instances, one for each count of
// draw bounds in use and each kind of run, took most of the engine's compile in one file, the
// longest step of a sanitized or fuzzing build: each kind is instantiated in a file of its own
// (LaneVectorsPlain.cpp, LaneVectorsColoured.cpp, LaneVectorsDrawn.cpp, and the two in a look
// in LaneVectorsMarked.cpp and LaneVectorsMarkedColoured.cpp), so that they compile side by side.
namespace lanevec {

constexpr int LanesPerVector = 4;

// The draw bounds a table needs compared: those below DrawSteps. The rest no step reaches, so
// each adds nothing to the count, and the rows a draw can select are 0 .. that many.
inline int BoundsInUse(const DrawBounds& bounds) {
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
// every row, one column each, and the view. A column holds its rows four to a tier, each
// tier as the low words of its four doubles and then their high words, or in the tiers 1 and
// 3 the other way round: a row's two words are then found by the row and the row plus four,
// both taken modulo eight, as one 32-bit lane's index each (Pick).
constexpr int Columns = 7; // A, B, C, D, E, F, the row's colour
constexpr int TierWords = 8;
struct LaneSetup {
    alignas(32) std::uint32_t Column[Columns][4 * TierWords];
    int Bound[MaxRows];
    double Limit;
    double Scale, OffsetX, OffsetY, Width, Height;
    // A box in the plane around the area's points, a little wider, by its centre and its
    // reach on each side: a point outside it cannot land, and a point inside it is tested as
    // RunPoints tests it.
    double CentreX, ReachX, CentreY, ReachY;
    double Speed;
};

inline LaneSetup SetupOf(const EngineState& picture, const LaneFill& fill,
                         const DrawBounds& bounds) {
    LaneSetup s{};
    for (int r = 0; r < MaxRows; ++r) {
        const Coefficients& m = picture.Table[std::size_t(r)].Map;
        const double column[Columns] = {
            m.A, m.B, m.C, m.D, m.E, m.F, fill.Rule.RowColours[std::size_t(r)]};
        const int tier = r / 4, low = tier * TierWords + (tier % 2) * 4 + r % 4;
        const int high = tier * TierWords + (1 - tier % 2) * 4 + r % 4;
        for (int c = 0; c < Columns; ++c) {
            const std::uint64_t bits = std::bit_cast<std::uint64_t>(column[c]);
            s.Column[c][low] = std::uint32_t(bits);
            s.Column[c][high] = std::uint32_t(bits >> 32);
        }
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
        s.CentreX = width / 2 - picture.OffsetX;
        s.ReachX = width / 2 + margin;
        s.CentreY = picture.OffsetY - height / 2;
        s.ReachY = height / 2 + margin;
    } else {
        s.CentreX = s.CentreY = 0;
        s.ReachX = s.ReachY = Infinity;
    }
    return s;
}

// Four lanes' state: their generators, points, bounds, colours and maps in use. A generator's
// state is kept as its two 32-bit words, each in the low half of a lane of its own vector
// (the upper halves are left as they fall): the multiplications read only low halves, and the
// draw is the high word.
struct LaneVector {
    __m256i GeneratorLow, GeneratorHigh;
    __m256d X, Y;
    __m256d Map[6];
    __m256d Colour;
    __m256d LowX, LowY, HighX, HighY;
    __m256d PixelX, PixelY; // the last pixel, when every point is drawn
};

// Four lanes' scalar side: where their landings go, their last pixels, their clamps.
struct LaneSide {
    LookPoints* Landed[LanesPerVector];
    LaneMarker Marker[LanesPerVector]; // in a look, where a lane's points go instead of Landed
    int PixelX[LanesPerVector], PixelY[LanesPerVector];
    bool Clamped[LanesPerVector];
    HitMask::Sink Hits[LanesPerVector]; // when every point is drawn
};

// Four lanes' state laid out as columns, the way the registers load and store it: filled from
// the lanes before a run and read back into them after.
struct alignas(32) LaneColumns {
    std::uint64_t GeneratorLow[LanesPerVector], GeneratorHigh[LanesPerVector];
    double X[LanesPerVector], Y[LanesPerVector], Colour[LanesPerVector];
    double Map[6][LanesPerVector];
    double Bound[4][LanesPerVector]; // low x, low y, high x, high y
    double PixelX[LanesPerVector], PixelY[LanesPerVector];

    __attribute__((target("avx2"))) void LoadInto(LaneVector& l) const {
        l.GeneratorLow = _mm256_load_si256(reinterpret_cast<const __m256i*>(GeneratorLow));
        l.GeneratorHigh = _mm256_load_si256(reinterpret_cast<const __m256i*>(GeneratorHigh));
        l.X = _mm256_load_pd(X);
        l.Y = _mm256_load_pd(Y);
        l.Colour = _mm256_load_pd(Colour);
        for (int c = 0; c < 6; ++c)
            l.Map[c] = _mm256_load_pd(Map[c]);
        l.LowX = _mm256_load_pd(Bound[0]);
        l.LowY = _mm256_load_pd(Bound[1]);
        l.HighX = _mm256_load_pd(Bound[2]);
        l.HighY = _mm256_load_pd(Bound[3]);
        l.PixelX = _mm256_load_pd(PixelX);
        l.PixelY = _mm256_load_pd(PixelY);
    }

    __attribute__((target("avx2"))) void StoreFrom(const LaneVector& l) {
        _mm256_store_si256(reinterpret_cast<__m256i*>(GeneratorLow), l.GeneratorLow);
        _mm256_store_si256(reinterpret_cast<__m256i*>(GeneratorHigh), l.GeneratorHigh);
        _mm256_store_pd(X, l.X);
        _mm256_store_pd(Y, l.Y);
        _mm256_store_pd(Colour, l.Colour);
        for (int c = 0; c < 6; ++c)
            _mm256_store_pd(Map[c], l.Map[c]);
        _mm256_store_pd(Bound[0], l.LowX);
        _mm256_store_pd(Bound[1], l.LowY);
        _mm256_store_pd(Bound[2], l.HighX);
        _mm256_store_pd(Bound[3], l.HighY);
        _mm256_store_pd(PixelX, l.PixelX);
        _mm256_store_pd(PixelY, l.PixelY);
    }
};

// Of a tier's four rows, each lane's row's, picked by its (row, row + 4) in `index`: a double
// moves as its two 32-bit words.
__attribute__((target("avx2"), always_inline)) inline __m256d Pick(const std::uint32_t* tier,
                                                                   __m256i index) {
    return _mm256_castps_pd(
        _mm256_permutevar8x32_ps(_mm256_load_ps(reinterpret_cast<const float*>(tier)), index));
}

// A column of up to 4 * Tiers rows, fetched a tier at a time.
template <int Tiers>
__attribute__((target("avx2"), always_inline)) inline __m256d Fetch(const std::uint32_t* column,
                                                                    __m256i index) {
    if constexpr (Tiers == 1) {
        return Pick(column, index);
    } else {
        // Bit 2 of the row, then bit 3, as the sign of each lane.
        const __m256d second = _mm256_castsi256_pd(_mm256_slli_epi64(index, 61));
        const __m256d low =
            _mm256_blendv_pd(Pick(column, index), Pick(column + TierWords, index), second);
        if constexpr (Tiers == 2) {
            return low;
        } else {
            const __m256d fourth = _mm256_castsi256_pd(_mm256_slli_epi64(index, 60));
            const __m256d high = _mm256_blendv_pd(Pick(column + 2 * TierWords, index),
                                                  Pick(column + 3 * TierWords, index), second);
            return _mm256_blendv_pd(low, high, fourth);
        }
    }
}

// What every step of every lane uses, broadcast into registers once.
struct LaneConstants {
    __m256i MultiplierLow, MultiplierHigh, One, NoSign, Magic, Million, Halves, NoRow;
    __m256i Bound[MaxRows];
    __m256d Magnitude, Limit, LowLimit, CentreX, ReachX, CentreY, ReachY, Speed, Rest;
    __m256d Scale, OffsetX, OffsetY, PixelEdge;
};

__attribute__((target("avx2"))) inline LaneConstants ConstantsOf(const LaneSetup& s) {
    LaneConstants k;
    // The generator's multiplier in its two 32-bit halves: the low 64 bits of the product
    // are the low halves' whole product plus the two cross products moved up by 32 bits.
    k.MultiplierLow = _mm256_set1_epi64x(std::int64_t(RandomMultiplier & 0xffffffffu));
    k.MultiplierHigh = _mm256_set1_epi64x(std::int64_t(RandomMultiplier >> 32));
    k.One = _mm256_set1_epi64x(1);
    k.NoSign = _mm256_set1_epi64x(0x7fffffff);
    // A value below 2^32 divided by a million: its product with ceil(2^50 / 10^6), shifted.
    k.Magic = _mm256_set1_epi64x(0x431BDE83);
    k.Million = _mm256_set1_epi64x(DrawSteps);
    k.Halves = _mm256_set_epi32(4, 0, 4, 0, 4, 0, 4, 0);
    k.NoRow = _mm256_set_epi32(MaxRows + 4, MaxRows, MaxRows + 4, MaxRows, MaxRows + 4, MaxRows,
                               MaxRows + 4, MaxRows);
    for (int i = 0; i < MaxRows; ++i)
        k.Bound[i] = _mm256_set1_epi32(s.Bound[i]);
    k.Magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
    k.Limit = _mm256_set1_pd(s.Limit);
    k.LowLimit = _mm256_set1_pd(-s.Limit);
    k.CentreX = _mm256_set1_pd(s.CentreX);
    k.ReachX = _mm256_set1_pd(s.ReachX);
    k.CentreY = _mm256_set1_pd(s.CentreY);
    k.ReachY = _mm256_set1_pd(s.ReachY);
    k.Speed = _mm256_set1_pd(s.Speed);
    k.Rest = _mm256_set1_pd(1 - s.Speed);
    k.Scale = _mm256_set1_pd(s.Scale);
    k.OffsetX = _mm256_set1_pd(s.OffsetX);
    k.OffsetY = _mm256_set1_pd(s.OffsetY);
    k.PixelEdge = _mm256_set1_pd(32767.0);
    return k;
}

// The rare part of a step, out of the loop's way: some lane's point is near the area, or
// beyond the limit. Clamps the lanes beyond, as ClampPoint does, and records the lanes that
// land as RunPoints's fill records them. The points come and go by value: an address of
// theirs would keep them in memory at every step.
struct LanePoints {
    __m256d X, Y;
};
__attribute__((target("avx2"), noinline)) inline LanePoints
ClampLanes(const LaneSetup& s, __m256d x, __m256d y, LaneSide& side) {
    alignas(32) double xs[LanesPerVector], ys[LanesPerVector];
    _mm256_store_pd(xs, x);
    _mm256_store_pd(ys, y);
    for (int j = 0; j < LanesPerVector; ++j)
        if (ClampPoint(xs[j], ys[j], s.Limit))
            side.Clamped[j] = true;
    return {_mm256_load_pd(xs), _mm256_load_pd(ys)};
}

__attribute__((target("avx2"), noinline)) inline LanePoints
RareStep(const LaneSetup& s, __m256d x, __m256d y, __m256d colour, LaneSide& side) {
    const LanePoints clamped = ClampLanes(s, x, y, side);
    alignas(32) double xs[LanesPerVector], ys[LanesPerVector], cs[LanesPerVector];
    _mm256_store_pd(xs, clamped.X);
    _mm256_store_pd(ys, clamped.Y);
    _mm256_store_pd(cs, colour);
    for (int j = 0; j < LanesPerVector; ++j) {
        const double mapped_x = (xs[j] + s.OffsetX) * s.Scale;
        const double mapped_y = (s.OffsetY - ys[j]) * s.Scale;
        if (int(OnArea(mapped_x, s.Width)) & int(OnArea(mapped_y, s.Height))) {
            side.PixelX[j] = int(mapped_x);
            side.PixelY[j] = int(mapped_y);
            side.Landed[j]->push_back({side.PixelX[j], side.PixelY[j], mapped_x, mapped_y, cs[j]});
        }
    }
    return clamped;
}

// The row a generator's high word draws, as ComparingSelector counts it, and as Fetch takes it:
// (row, row + 4) in each lane's two halves.
template <int Bounds>
__attribute__((target("avx2"), always_inline)) inline __m256i RowOf(const LaneConstants& k,
                                                                    __m256i high) {
    // NextDrawStep: the high word without its sign, less its millions.
    const __m256i value = _mm256_and_si256(high, k.NoSign);
    const __m256i quotient = _mm256_srli_epi64(_mm256_mul_epu32(value, k.Magic), 50);
    const __m256i step = _mm256_sub_epi64(value, _mm256_mul_epu32(quotient, k.Million));
    // With the step in both halves of each lane each comparison true is -1 in both, and the
    // count, from 0 and from 4, comes out as Fetch takes it.
    const __m256i both = _mm256_shuffle_epi32(step, 0xA0);
    __m256i index = k.Halves;
    for (int i = 0; i < Bounds; ++i)
        index = _mm256_sub_epi32(index, _mm256_cmpgt_epi32(both, k.Bound[i]));
    return index;
}

// The next draw of four lanes, NextDrawStep and the row it selects: the generators move on,
// and the row comes out as Fetch takes it. The loop draws a point's row a step ahead, so that
// the draw's long chain of integer operations overlaps the step before.
template <int Bounds>
__attribute__((target("avx2"), always_inline)) inline __m256i Draw(const LaneConstants& k,
                                                                   LaneVector& l) {
    // NextRandom: the low words' whole product plus one, and the cross products added to
    // its carry in the high word.
    const __m256i low = _mm256_add_epi64(_mm256_mul_epu32(l.GeneratorLow, k.MultiplierLow), k.One);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(l.GeneratorHigh, k.MultiplierLow),
                                           _mm256_mul_epu32(l.GeneratorLow, k.MultiplierHigh));
    l.GeneratorLow = low;
    l.GeneratorHigh = _mm256_add_epi64(_mm256_srli_epi64(low, 32), cross);
    return RowOf<Bounds>(k, l.GeneratorHigh);
}

// Lanes whose point is beyond the limit, or NaN, on either axis: the sum of the magnitudes is
// NaN with either, and within the limit only with both.
__attribute__((target("avx2"), always_inline)) inline __m256d Beyond(const LaneConstants& k,
                                                                     __m256d x, __m256d y) {
    const __m256d magnitudes =
        _mm256_add_pd(_mm256_and_pd(x, k.Magnitude), _mm256_and_pd(y, k.Magnitude));
    return _mm256_cmp_pd(magnitudes, k.Limit, _CMP_NLE_UQ);
}

// One point of four lanes, whose rows `index` drew: RunPoints's row selection, step, clamp,
// fill test or pixel, and bounds. Unless Careful, a point beyond the limit is not looked for;
// the steps are then taken again carefully if WentBeyond shows one afterwards. Without a view
// to fill, every point's pixel goes into `pixels`, the four x and then the four y, or in a look
// (Marks) the step's points into `marked`.
template <int Bounds, bool Coloured, bool Careful, bool Fills, bool Marks = false>
__attribute__((target("avx2"), always_inline)) inline void
Advance(const LaneSetup& s, const LaneConstants& k, LaneVector& l, LaneSide& side, __m256i index,
        [[maybe_unused]] std::int32_t* pixels, [[maybe_unused]] MarkedStep* marked = nullptr) {
    constexpr int Tiers = TiersFor(Bounds);
    // With every bound in use a draw may select no row: the lane keeps its map and colour.
    constexpr bool MayKeep = Bounds == MaxRows;

    __m256d map[6];
    for (int c = 0; c < 6; ++c)
        map[c] = Fetch<Tiers>(s.Column[c], index);
    [[maybe_unused]] __m256d kept;
    if constexpr (MayKeep) {
        kept = _mm256_castsi256_pd(_mm256_cmpeq_epi32(index, k.NoRow));
        for (int c = 0; c < 6; ++c) {
            map[c] = _mm256_blendv_pd(map[c], l.Map[c], kept);
            l.Map[c] = map[c];
        }
    }
    if constexpr (Coloured) {
        // NextColour: speed * row colour + (1 - speed) * colour.
        const __m256d moved =
            _mm256_add_pd(_mm256_mul_pd(k.Speed, Fetch<Tiers>(s.Column[6], index)),
                          _mm256_mul_pd(k.Rest, l.Colour));
        if constexpr (MayKeep)
            l.Colour = _mm256_blendv_pd(moved, l.Colour, kept);
        else
            l.Colour = moved;
    }

    // StepPoint: y' uses the old x.
    __m256d x = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(l.X, map[0]), _mm256_mul_pd(l.Y, map[1])),
                              map[4]);
    __m256d y = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(l.X, map[2]), _mm256_mul_pd(l.Y, map[3])),
                              map[5]);

    if constexpr (Fills) {
        // Near the area, or beyond the limit (or NaN) on either axis: the rare case. Near the
        // area the farther of the two distances from the box's centre, less the reach, is
        // negative: its sign is taken, without a comparison.
        __m256d rare = _mm256_max_pd(
            _mm256_sub_pd(_mm256_and_pd(_mm256_sub_pd(x, k.CentreX), k.Magnitude), k.ReachX),
            _mm256_sub_pd(_mm256_and_pd(_mm256_sub_pd(y, k.CentreY), k.Magnitude), k.ReachY));
        if constexpr (Careful)
            rare = _mm256_or_pd(rare, Beyond(k, x, y));
        if (_mm256_movemask_pd(rare) != 0) [[unlikely]] {
            const LanePoints p = RareStep(s, x, y, l.Colour, side);
            x = p.X;
            y = p.Y;
        }
    } else {
        if constexpr (Careful) {
            if (_mm256_movemask_pd(Beyond(k, x, y)) != 0) [[unlikely]] {
                const LanePoints p = ClampLanes(s, x, y, side);
                x = p.X;
                y = p.Y;
            }
        }
        // MapToPixel: an axis whose mapped coordinate lies outside (0, 32767) keeps the
        // previous pixel's coordinate. The pixels stay doubles, whole numbers, in the lanes.
        const __m256d mapped_x = _mm256_mul_pd(_mm256_add_pd(x, k.OffsetX), k.Scale);
        const __m256d mapped_y = _mm256_mul_pd(_mm256_sub_pd(k.OffsetY, y), k.Scale);
        const __m256d zero = _mm256_setzero_pd();
        const __m256d inside_x = _mm256_and_pd(_mm256_cmp_pd(mapped_x, zero, _CMP_GT_OQ),
                                               _mm256_cmp_pd(mapped_x, k.PixelEdge, _CMP_LT_OQ));
        const __m256d inside_y = _mm256_and_pd(_mm256_cmp_pd(mapped_y, zero, _CMP_GT_OQ),
                                               _mm256_cmp_pd(mapped_y, k.PixelEdge, _CMP_LT_OQ));
        constexpr int Truncate = _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC;
        l.PixelX = _mm256_blendv_pd(l.PixelX, _mm256_round_pd(mapped_x, Truncate), inside_x);
        l.PixelY = _mm256_blendv_pd(l.PixelY, _mm256_round_pd(mapped_y, Truncate), inside_y);
        if constexpr (Marks) {
            _mm256_store_pd(marked->MappedX, mapped_x);
            _mm256_store_pd(marked->MappedY, mapped_y);
            _mm256_store_pd(marked->Colour, l.Colour);
            marked->Own = _mm256_movemask_pd(_mm256_and_pd(inside_x, inside_y));
        } else {
            _mm_store_si128(reinterpret_cast<__m128i*>(pixels), _mm256_cvttpd_epi32(l.PixelX));
            _mm_store_si128(reinterpret_cast<__m128i*>(pixels + LanesPerVector),
                            _mm256_cvttpd_epi32(l.PixelY));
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

// Without a draw that selects no row the map in use is the row of the last draw, which the
// generator's state still shows: it is fetched once, after the steps.
template <int Bounds>
__attribute__((target("avx2"), always_inline)) inline void
TakeMap(const LaneSetup& s, const LaneConstants& k, LaneVector& l, int steps) {
    if constexpr (Bounds < MaxRows) {
        if (steps > 0) {
            const __m256i index = RowOf<Bounds>(k, l.GeneratorHigh);
            for (int c = 0; c < 6; ++c)
                l.Map[c] = Fetch<TiersFor(Bounds)>(s.Column[c], index);
        }
    }
}

// Whether a lane went beyond the limit in steps that did not look: a point beyond it on
// either side stays in the bounds, and a NaN in the point, since every step multiplies it.
__attribute__((target("avx2"), always_inline)) inline bool WentBeyond(const LaneConstants& k,
                                                                      const LaneVector& l) {
    const __m256d high = _mm256_or_pd(_mm256_cmp_pd(l.HighX, k.Limit, _CMP_GT_OQ),
                                      _mm256_cmp_pd(l.HighY, k.Limit, _CMP_GT_OQ));
    const __m256d low = _mm256_or_pd(_mm256_cmp_pd(l.LowX, k.LowLimit, _CMP_LT_OQ),
                                     _mm256_cmp_pd(l.LowY, k.LowLimit, _CMP_LT_OQ));
    const __m256d nan = _mm256_cmp_pd(l.X, l.Y, _CMP_UNORD_Q);
    return _mm256_movemask_pd(_mm256_or_pd(_mm256_or_pd(high, low), nan)) != 0;
}

// A group's side as it stood before a run of steps, with how many points had landed.
struct SideMark {
    LaneSide Side;
    std::size_t Landed[LanesPerVector];

    explicit SideMark(const LaneSide& side) : Side(side) {
        for (int j = 0; j < LanesPerVector; ++j)
            Landed[j] = side.Landed[j]->size();
    }
    void Restore(LaneSide& side) const {
        side = Side;
        for (int j = 0; j < LanesPerVector; ++j)
            side.Landed[j]->resize(Landed[j]);
    }
};

// Steps are taken in runs of this many without looking for a point beyond the limit.
constexpr int UncheckedRun = 256;

// Advances four lanes by `steps` points each. Their state is held in a local, which the
// compiler keeps in registers; the point's chain never waits on a store and a load. Each
// point's row is drawn two steps ahead, so that the draw's long chain of integer operations
// overlaps the steps before. A point beyond the limit is rare: the lanes run without looking
// for one, and a run in which one went beyond is taken again carefully. More lanes are taken
// four at a time, one group after another: two groups side by side in one loop would need
// more than the sixteen vector registers, and measured slower.
//
// In a look (Marks, without a view to fill) each point with a pixel of its own on both axes goes
// into its lane's Landed, as a look's sink is handed it by RunPoints, once its run has proved
// sound.
template <int Bounds, bool Coloured, bool Fills, bool Marks = false>
__attribute__((target("avx2"))) void RunVector(const LaneSetup& s, LaneVector& lanes,
                                               LaneSide& side, int steps) {
    static_assert(!(Fills && Marks));
    const LaneConstants k = ConstantsOf(s);
    LaneVector l = lanes;
    // Without a view to fill, a run's pixels are drawn once the run has proved sound: a pixel
    // set cannot be taken back.
    // They are drawn during the next run, whose vector work leaves the integer units free;
    // a pixel drawn twice, after a run taken again, is the same pixel.
    constexpr int Buffered = Fills || Marks ? 1 : UncheckedRun;
    alignas(16) std::int32_t pixels[2][Buffered][2 * LanesPerVector];
    [[maybe_unused]] MarkedStep marked[Marks ? UncheckedRun : 1];
    const auto put_marked = [&](int run) {
        for (int j = 0; j < LanesPerVector; ++j) {
            if (const LaneMarker& marker = side.Marker[j]; marker.Take) {
                marker.Take(marker.Into, marked, run, j);
                continue;
            }
            for (int i = 0; i < run; ++i) {
                const MarkedStep& m = marked[i];
                if (m.Own >> j & 1)
                    side.Landed[j]->push_back(m.Point(j));
            }
        }
    };
    int sound = 0, filling = 0; // the pixels of the last sound run, and the run's own
    const auto draw = [&](const std::int32_t* p) {
        for (int j = 0; j < LanesPerVector; ++j)
            side.Hits[j].Put(p[j], p[LanesPerVector + j], tk::Pixel{});
    };
    for (int done = 0; done < steps; done += UncheckedRun) {
        const int run = std::min(UncheckedRun, steps - done);
        const LaneVector before = l;
        const SideMark side_before(side);
        const auto steps_of = [&]<bool Careful>() __attribute__((target("avx2"), always_inline)) {
            int at = 0;
            const auto advance = [&](__m256i drawn) __attribute__((target("avx2"), always_inline)) {
                if constexpr (Fills) {
                    Advance<Bounds, Coloured, Careful, Fills>(s, k, l, side, drawn, nullptr);
                } else if constexpr (Marks) {
                    Advance<Bounds, Coloured, Careful, Fills, Marks>(s, k, l, side, drawn, nullptr,
                                                                     &marked[at++]);
                } else {
                    Advance<Bounds, Coloured, Careful, Fills>(s, k, l, side, drawn,
                                                              pixels[filling][at]);
                    if (at < sound)
                        draw(pixels[1 - filling][at]);
                    ++at;
                }
            };
            __m256i drawn = Draw<Bounds>(k, l);
            if (run == 1) {
                advance(drawn);
                return;
            }
            __m256i then = Draw<Bounds>(k, l);
            for (int i = 2; i < run; ++i) {
                const __m256i next = Draw<Bounds>(k, l);
                advance(drawn);
                drawn = then;
                then = next;
            }
            advance(drawn);
            advance(then);
        };
        steps_of.template operator()<false>();
        if (WentBeyond(k, l)) [[unlikely]] {
            l = before;
            side_before.Restore(side);
            steps_of.template operator()<true>();
        }
        if constexpr (Marks) {
            put_marked(run);
        } else if constexpr (!Fills) {
            for (int i = run; i < sound; ++i)
                draw(pixels[1 - filling][i]);
            sound = run;
            filling = 1 - filling;
        }
    }
    if constexpr (!Fills && !Marks) {
        for (int i = 0; i < sound; ++i)
            draw(pixels[1 - filling][i]);
    }
    TakeMap<Bounds>(s, k, l, steps);
    lanes = l;
}

using VectorRun = void (*)(const LaneSetup&, LaneVector&, LaneSide&, int);

template <bool Coloured, bool Fills, bool Marks, std::size_t... B>
constexpr std::array<VectorRun, sizeof...(B)> RunsFor(std::index_sequence<B...>) {
    return {&RunVector<int(B), Coloured, Fills, Marks>...};
}

// The loop of one kind for `bounds` draw bounds in use.
template <bool Coloured, bool Fills, bool Marks = false> VectorRun RunOf(int bounds) {
    static constexpr auto Runs =
        RunsFor<Coloured, Fills, Marks>(std::make_index_sequence<MaxRows + 1>());
    return Runs[std::size_t(bounds)];
}
extern template VectorRun RunOf<false, true>(int);        // filling a view in one colour
extern template VectorRun RunOf<true, true>(int);         // filling a view in colour
extern template VectorRun RunOf<false, false>(int);       // drawing every point
extern template VectorRun RunOf<false, false, true>(int); // every point in a look, one colour
extern template VectorRun RunOf<true, false, true>(int);  // every point in a look, in colour

} // namespace lanevec
