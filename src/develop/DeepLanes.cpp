// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/DeepLanes.h"

#include "engine/Iteration.h"
#include "engine/Random.h"
#include "engine/RowSelection.h"
#include "engine/WordSampler.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

// Four samples at once, one a lane, each exactly SampleByWord and the fill's test of the point it
// places (PointLoop.h): the sample's three draws from one state, the row its first draw selects,
// the chaos game's step with its clamp and, when coloured, its colour, then the word the other
// two choose and the point that word places, mapped and tried against the area.
//
// What each lane fetches is found three ways. A row's map, one of at most ten, is picked from
// registers of four rows each by the row's index. A word, one of hundreds, is chosen a lane at
// a time by WordPicker itself, and the four words' maps are loaded and turned into columns: the
// processor's gathers, which fetch four doubles by four indices in one instruction, took three
// times as long on the machine bench/run measured. And most points land: each lane's point is
// written into its list at every sample, and the list grows by one where it landed, which costs
// less than the branches that would write only those that did.

namespace {

constexpr int LanesPerVector = 4;

static_assert(sizeof(ViewWord) == 8 * sizeof(double));
static_assert(sizeof(LookPoint) == 4 * sizeof(double) && offsetof(LookPoint, PixelY) == 4 &&
              offsetof(LookPoint, MappedX) == 8 && offsetof(LookPoint, MappedY) == 16 &&
              offsetof(LookPoint, Colour) == 24);

// The rows a table's draws can select, by how many bounds they are compared with, and the
// registers of four rows that hold them.
constexpr int TiersFor(int bounds) {
    return bounds / 4 + 1;
}
constexpr int MostTiers = TiersFor(MaxRows - 1);

// A, B, C, D, E, F and each row's colour, four rows to a tier.
constexpr int RowColumns = 7;
struct RowTable {
    alignas(32) double Column[RowColumns][MostTiers * 4];
};

// What every sample of every lane uses, broadcast into registers once.
struct SampleConstants {
    // The generator's three maps s -> M s + I of one, two and three draws, each in its 32-bit
    // halves: the low 64 bits of M s are the low halves' whole product plus the two cross
    // products moved up by 32 bits.
    __m256i MultiplierLow[3], MultiplierHigh[3], IncrementLow[3], IncrementHigh[3];
    __m256i NoSign, Magic, Million, One;
    __m256i Bound[MaxRows]; // a row's first step less one, for a comparison that is >=
    __m256d Magnitude, Limit, Speed, Rest, Scale, OffsetX, OffsetY, Width, Height;
};

__attribute__((target("avx2"))) SampleConstants
ConstantsOf(const EngineState& picture, const LaneFill& fill, const DrawBounds& bounds) {
    using namespace sample_draws;
    SampleConstants k;
    for (int d = 0; d < 3; ++d) {
        k.MultiplierLow[d] = _mm256_set1_epi64x(std::int64_t(Multiplier[d] & 0xffffffffu));
        k.MultiplierHigh[d] = _mm256_set1_epi64x(std::int64_t(Multiplier[d] >> 32));
        k.IncrementLow[d] = _mm256_set1_epi64x(std::int64_t(Increment[d] & 0xffffffffu));
        k.IncrementHigh[d] = _mm256_set1_epi64x(std::int64_t(Increment[d] >> 32));
    }
    k.NoSign = _mm256_set1_epi64x(0x7fffffff);
    // A value below 2^32 divided by a million: its product with ceil(2^50 / 10^6), shifted.
    k.Magic = _mm256_set1_epi64x(0x431BDE83);
    k.Million = _mm256_set1_epi64x(DrawSteps);
    k.One = _mm256_set1_epi64x(1);
    for (int r = 0; r < MaxRows; ++r)
        k.Bound[r] = _mm256_set1_epi64x(bounds.FirstStep[std::size_t(r)] - 1);
    k.Magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
    k.Limit = _mm256_set1_pd(picture.OverflowLimit);
    k.Speed = _mm256_set1_pd(fill.Rule.Speed);
    k.Rest = _mm256_set1_pd(1 - fill.Rule.Speed);
    k.Scale = _mm256_set1_pd(picture.Scale);
    k.OffsetX = _mm256_set1_pd(picture.OffsetX);
    k.OffsetY = _mm256_set1_pd(picture.OffsetY);
    k.Width = _mm256_set1_pd(fill.Width);
    k.Height = _mm256_set1_pd(fill.Height);
    return k;
}

// Four lanes' state: the generators as their two 32-bit words, each in the low half of a lane
// (the upper halves are left as they fall), the chaos game's points, colours, rows and bounds.
struct SampleVector {
    __m256i GeneratorLow, GeneratorHigh;
    __m256d X, Y, Colour;
    __m256i Row;
    __m256d LowX, LowY, HighX, HighY;
};

// Four lanes' scalar side: where each lane's next landing goes, or, when the landings are
// drawn, each lane's mask, how many it drew and the last pixel; and its clamps.
struct SampleSide {
    LookPoint* Next[LanesPerVector];
    bool Clamped[LanesPerVector];
    std::uint64_t* Words[LanesPerVector];
    std::size_t RowWords;
    alignas(16) std::int32_t Drawn[LanesPerVector], PixelX[LanesPerVector], PixelY[LanesPerVector];
};

struct SampleTables {
    const RowTable* Rows;
    WordPicker Picker;
    double Limit;
};

struct SamplePoints {
    __m256d X, Y;
};

// The lanes beyond the limit, clamped as ClampPoint clamps them.
__attribute__((target("avx2"), noinline)) SamplePoints Clamp(double limit, __m256d x, __m256d y,
                                                             SampleSide& side) {
    alignas(32) double xs[LanesPerVector], ys[LanesPerVector];
    _mm256_store_pd(xs, x);
    _mm256_store_pd(ys, y);
    for (int j = 0; j < LanesPerVector; ++j)
        if (ClampPoint(xs[j], ys[j], limit))
            side.Clamped[j] = true;
    return {_mm256_load_pd(xs), _mm256_load_pd(ys)};
}

// The generator moved by draw d + 1 of the sample from the state (low, high): the new low word
// in the low half of each lane, and the new high word.
struct Drawn {
    __m256i Low, High;
};
__attribute__((target("avx2"), always_inline)) inline Drawn DrawOf(const SampleConstants& k, int d,
                                                                   __m256i low, __m256i high) {
    const __m256i product =
        _mm256_add_epi64(_mm256_mul_epu32(low, k.MultiplierLow[d]), k.IncrementLow[d]);
    const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(high, k.MultiplierLow[d]),
                                           _mm256_mul_epu32(low, k.MultiplierHigh[d]));
    return {product, _mm256_add_epi64(_mm256_add_epi64(_mm256_srli_epi64(product, 32), cross),
                                      k.IncrementHigh[d])};
}

// Each lane's row of a column of the row table: the row's place in its tier picks the double's
// two 32-bit words (`pick`), and bits 2 and 3 of the row choose the tier.
template <int Tiers>
__attribute__((target("avx2"), always_inline)) inline __m256d RowOf(const double* column,
                                                                    __m256i pick, __m256i row) {
    const auto tier = [&](int t) __attribute__((target("avx2"), always_inline)) {
        return _mm256_castps_pd(_mm256_permutevar8x32_ps(
            _mm256_load_ps(reinterpret_cast<const float*>(column + 4 * t)), pick));
    };
    if constexpr (Tiers == 1) {
        return tier(0);
    } else {
        const __m256d second = _mm256_castsi256_pd(_mm256_slli_epi64(row, 61));
        const __m256d low = _mm256_blendv_pd(tier(0), tier(1), second);
        if constexpr (Tiers == 2)
            return low;
        const __m256d third = _mm256_castsi256_pd(_mm256_slli_epi64(row, 60));
        return _mm256_blendv_pd(low, tier(2), third);
    }
}

// Four rows of eight doubles, one a lane, turned into eight columns of four.
struct Columns8 {
    __m256d Column[8];
};
__attribute__((target("avx2"), always_inline)) inline Columns8
Transposed(const double* r0, const double* r1, const double* r2, const double* r3) {
    Columns8 out;
    for (int half = 0; half < 2; ++half) {
        const __m256d w0 = _mm256_loadu_pd(r0 + 4 * half), w1 = _mm256_loadu_pd(r1 + 4 * half);
        const __m256d w2 = _mm256_loadu_pd(r2 + 4 * half), w3 = _mm256_loadu_pd(r3 + 4 * half);
        const __m256d low01 = _mm256_unpacklo_pd(w0, w1), high01 = _mm256_unpackhi_pd(w0, w1);
        const __m256d low23 = _mm256_unpacklo_pd(w2, w3), high23 = _mm256_unpackhi_pd(w2, w3);
        out.Column[4 * half + 0] = _mm256_permute2f128_pd(low01, low23, 0x20);
        out.Column[4 * half + 1] = _mm256_permute2f128_pd(high01, high23, 0x20);
        out.Column[4 * half + 2] = _mm256_permute2f128_pd(low01, low23, 0x31);
        out.Column[4 * half + 3] = _mm256_permute2f128_pd(high01, high23, 0x31);
    }
    return out;
}

// Each lane's point as the LookPoint it would land as, written at its list's next place, which
// moves on for the lanes in `landed`.
__attribute__((target("avx2"), always_inline)) inline void
Write(int landed, __m256d mapped_x, __m256d mapped_y, __m256d colour,
      LookPoint* (&next)[LanesPerVector]) {
    const __m128i pixel_x = _mm256_cvttpd_epi32(mapped_x), pixel_y = _mm256_cvttpd_epi32(mapped_y);
    // (x, y) of each lane as one 64-bit word, lane by lane.
    const __m256d pixels = _mm256_castsi256_pd(_mm256_set_m128i(
        _mm_unpackhi_epi32(pixel_x, pixel_y), _mm_unpacklo_epi32(pixel_x, pixel_y)));
    const __m256d low01 = _mm256_unpacklo_pd(pixels, mapped_x);
    const __m256d high01 = _mm256_unpackhi_pd(pixels, mapped_x);
    const __m256d low23 = _mm256_unpacklo_pd(mapped_y, colour);
    const __m256d high23 = _mm256_unpackhi_pd(mapped_y, colour);
    const __m256d point[LanesPerVector] = {
        _mm256_permute2f128_pd(low01, low23, 0x20), _mm256_permute2f128_pd(high01, high23, 0x20),
        _mm256_permute2f128_pd(low01, low23, 0x31), _mm256_permute2f128_pd(high01, high23, 0x31)};
    for (int j = 0; j < LanesPerVector; ++j) {
        _mm256_storeu_pd(reinterpret_cast<double*>(next[j]), point[j]);
        next[j] += (landed >> j) & 1;
    }
}

// The lanes' landings in `landed` drawn into their masks, counted, and their pixels kept as
// the last. Drawn without a branch: which lanes land is a toss, and the lanes that do not
// draw nothing into the first word of their masks.
struct DrawnSide {
    __m128i Drawn, PixelX, PixelY;
};
alignas(16) constexpr std::int32_t LandedLanes[16][LanesPerVector] = {
    {0, 0, 0, 0},   {-1, 0, 0, 0},   {0, -1, 0, 0},   {-1, -1, 0, 0},
    {0, 0, -1, 0},  {-1, 0, -1, 0},  {0, -1, -1, 0},  {-1, -1, -1, 0},
    {0, 0, 0, -1},  {-1, 0, 0, -1},  {0, -1, 0, -1},  {-1, -1, 0, -1},
    {0, 0, -1, -1}, {-1, 0, -1, -1}, {0, -1, -1, -1}, {-1, -1, -1, -1}};
__attribute__((target("avx2"), always_inline)) inline void
Draw(int landed, __m256d mapped_x, __m256d mapped_y, std::uint64_t* const (&words)[LanesPerVector],
     std::size_t row_words, DrawnSide& drawn) {
    const __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(LandedLanes[landed]));
    const __m128i pixel_x = _mm256_cvttpd_epi32(mapped_x), pixel_y = _mm256_cvttpd_epi32(mapped_y);
    drawn.Drawn = _mm_sub_epi32(drawn.Drawn, keep);
    drawn.PixelX = _mm_blendv_epi8(drawn.PixelX, pixel_x, keep);
    drawn.PixelY = _mm_blendv_epi8(drawn.PixelY, pixel_y, keep);
    alignas(16) std::int32_t xs[LanesPerVector], ys[LanesPerVector];
    _mm_store_si128(reinterpret_cast<__m128i*>(xs), _mm_and_si128(pixel_x, keep));
    _mm_store_si128(reinterpret_cast<__m128i*>(ys), _mm_and_si128(pixel_y, keep));
    for (int j = 0; j < LanesPerVector; ++j) {
        const unsigned x = unsigned(xs[j]);
        words[j][std::size_t(ys[j]) * row_words + (x >> 6)] |= std::uint64_t((landed >> j) & 1)
                                                               << (x & 63);
    }
}

template <int Bounds, bool Coloured, bool Draws>
__attribute__((target("avx2"))) void RunSamples(const SampleTables& t, const SampleConstants& k,
                                                SampleVector& lanes, SampleSide& side, int steps) {
    constexpr int Tiers = TiersFor(Bounds);
    SampleVector l = lanes;
    const __m256i zero = _mm256_setzero_si256();
    const __m256d nought = _mm256_setzero_pd();
    const RowTable& rows = *t.Rows;
    // In locals, which the stores of the points cannot be taken to change.
    const WordPicker picker = t.Picker;
    LookPoint* next[LanesPerVector];
    std::copy(std::begin(side.Next), std::end(side.Next), next);
    std::uint64_t* words[LanesPerVector];
    std::copy(std::begin(side.Words), std::end(side.Words), words);
    const std::size_t row_words = side.RowWords;
    DrawnSide drawn{.Drawn = _mm_load_si128(reinterpret_cast<const __m128i*>(side.Drawn)),
                    .PixelX = _mm_load_si128(reinterpret_cast<const __m128i*>(side.PixelX)),
                    .PixelY = _mm_load_si128(reinterpret_cast<const __m128i*>(side.PixelY))};
    for (int i = 0; i < steps; ++i) {
        // NextSampleDraws: each of the three states from the one before the sample.
        const Drawn first = DrawOf(k, 0, l.GeneratorLow, l.GeneratorHigh);
        const Drawn second = DrawOf(k, 1, l.GeneratorLow, l.GeneratorHigh);
        const Drawn third = DrawOf(k, 2, l.GeneratorLow, l.GeneratorHigh);
        l.GeneratorLow = third.Low;
        l.GeneratorHigh = third.High;
        // The step, NextDrawStep's, and the row it selects, as ComparingSelector counts it.
        const __m256i value = _mm256_and_si256(first.High, k.NoSign);
        const __m256i quotient = _mm256_srli_epi64(_mm256_mul_epu32(value, k.Magic), 50);
        const __m256i step = _mm256_sub_epi64(value, _mm256_mul_epu32(quotient, k.Million));
        __m256i row = zero;
        for (int n = 0; n < Bounds; ++n)
            row = _mm256_sub_epi64(row, _mm256_cmpgt_epi64(step, k.Bound[n]));
        l.Row = row;
        // The words 2r and 2r + 1 of a tier, of which the permutation reads the low three bits.
        const __m256i twice = _mm256_slli_epi64(row, 1);
        const __m256i pick =
            _mm256_or_si256(twice, _mm256_slli_epi64(_mm256_add_epi64(twice, k.One), 32));
        const auto column = [&](int c) __attribute__((target("avx2"), always_inline)) {
            return RowOf<Tiers>(rows.Column[c], pick, row);
        };

        // The chaos game's step: y' uses the old x.
        if constexpr (Coloured)
            l.Colour =
                _mm256_add_pd(_mm256_mul_pd(k.Speed, column(6)), _mm256_mul_pd(k.Rest, l.Colour));
        __m256d x = _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(l.X, column(0)), _mm256_mul_pd(l.Y, column(1))), column(4));
        __m256d y = _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(l.X, column(2)), _mm256_mul_pd(l.Y, column(3))), column(5));
        // Beyond the limit, or NaN, on either axis: the sum of the magnitudes is NaN with either,
        // and within the limit only with both.
        const __m256d magnitudes =
            _mm256_add_pd(_mm256_and_pd(x, k.Magnitude), _mm256_and_pd(y, k.Magnitude));
        if (_mm256_movemask_pd(_mm256_cmp_pd(magnitudes, k.Limit, _CMP_NLE_UQ)) != 0) [[unlikely]] {
            const SamplePoints p = Clamp(t.Limit, x, y, side);
            x = p.X;
            y = p.Y;
        }
        l.X = x;
        l.Y = y;
        // A bound moves only for a point strictly beyond it.
        l.LowX = _mm256_min_pd(x, l.LowX);
        l.LowY = _mm256_min_pd(y, l.LowY);
        l.HighX = _mm256_max_pd(x, l.HighX);
        l.HighY = _mm256_max_pd(y, l.HighY);

        // The word the other two draws choose, by the picker's own rule, a lane at a time, and
        // the four words' maps as columns.
        alignas(32) std::uint64_t draws[LanesPerVector];
        _mm256_store_si256(
            reinterpret_cast<__m256i*>(draws),
            _mm256_or_si256(_mm256_slli_epi64(_mm256_and_si256(second.High, k.NoSign), 31),
                            _mm256_and_si256(third.High, k.NoSign)));
        const Columns8 word =
            Transposed(&picker.Pick(draws[0]).Map.A, &picker.Pick(draws[1]).Map.A,
                       &picker.Pick(draws[2]).Map.A, &picker.Pick(draws[3]).Map.A);

        // PlaceByWord, and the point mapped to the canvas and tried against the area.
        const __m256d placed_x = _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(x, word.Column[0]), _mm256_mul_pd(y, word.Column[1])),
            word.Column[4]);
        const __m256d placed_y = _mm256_add_pd(
            _mm256_add_pd(_mm256_mul_pd(x, word.Column[2]), _mm256_mul_pd(y, word.Column[3])),
            word.Column[5]);
        const __m256d mapped_x = _mm256_mul_pd(_mm256_add_pd(placed_x, k.OffsetX), k.Scale);
        const __m256d mapped_y = _mm256_mul_pd(_mm256_sub_pd(k.OffsetY, placed_y), k.Scale);
        const __m256d on_area =
            _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(mapped_x, nought, _CMP_GE_OQ),
                                        _mm256_cmp_pd(mapped_x, k.Width, _CMP_LT_OQ)),
                          _mm256_and_pd(_mm256_cmp_pd(mapped_y, nought, _CMP_GE_OQ),
                                        _mm256_cmp_pd(mapped_y, k.Height, _CMP_LT_OQ)));
        // ColourByWord of the chaos game's colour.
        const __m256d colour =
            Coloured ? _mm256_add_pd(_mm256_mul_pd(word.Column[6], l.Colour), word.Column[7])
                     : nought;
        if constexpr (Draws)
            Draw(_mm256_movemask_pd(on_area), mapped_x, mapped_y, words, row_words, drawn);
        else
            Write(_mm256_movemask_pd(on_area), mapped_x, mapped_y, colour, next);
    }
    std::copy(std::begin(next), std::end(next), side.Next);
    _mm_store_si128(reinterpret_cast<__m128i*>(side.Drawn), drawn.Drawn);
    _mm_store_si128(reinterpret_cast<__m128i*>(side.PixelX), drawn.PixelX);
    _mm_store_si128(reinterpret_cast<__m128i*>(side.PixelY), drawn.PixelY);
    lanes = l;
}

using SampleRun = void (*)(const SampleTables&, const SampleConstants&, SampleVector&, SampleSide&,
                           int);

template <bool Coloured, bool Draws, std::size_t... B>
constexpr std::array<SampleRun, sizeof...(B)> SampleRunsFor(std::index_sequence<B...>) {
    return {&RunSamples<int(B), Coloured, Draws>...};
}

// The loop for the bounds in use: those below DrawSteps, the rest no step reaches. Every draw
// selects a row where words are in use, so at most MaxRows - 1 are. Only a plain picture's
// landings are drawn.
SampleRun SampleRunFor(const DrawBounds& bounds, bool coloured, bool draws) {
    using Counts = std::make_index_sequence<MaxRows>;
    static constexpr auto Plain = SampleRunsFor<false, false>(Counts());
    static constexpr auto InColour = SampleRunsFor<true, false>(Counts());
    static constexpr auto Drawn = SampleRunsFor<false, true>(Counts());
    const int in_use = int(std::count_if(bounds.FirstStep.begin(), bounds.FirstStep.end(),
                                         [](int first) { return first < DrawSteps; }));
    return (draws      ? Drawn
            : coloured ? InColour
                       : Plain)[std::size_t(std::min(in_use, MaxRows - 1))];
}

template <std::size_t K>
__attribute__((target("avx2"))) void
SampleInVectors(const EngineState& picture, const LaneFill& fill, const ViewWords& words,
                std::array<Lane, K>& lanes, int steps, const std::array<HitMask::Sink, K>* hits) {
    const DrawBounds bounds(picture.Table);
    RowTable rows{};
    for (std::size_t r = 0; r < MaxRows; ++r) {
        const Coefficients& m = picture.Table[r].Map;
        const double column[RowColumns] = {m.A, m.B, m.C, m.D, m.E, m.F, fill.Rule.RowColours[r]};
        for (int c = 0; c < RowColumns; ++c)
            rows.Column[c][r] = column[c];
    }
    const SampleTables tables{
        .Rows = &rows, .Picker = PickerOf(words), .Limit = picture.OverflowLimit};
    const SampleConstants k = ConstantsOf(picture, fill, bounds);
    const bool draws = hits && !fill.Coloured;
    const SampleRun run = SampleRunFor(bounds, fill.Coloured, draws);
    for (std::size_t v = 0; v < K / LanesPerVector; ++v) {
        alignas(32) std::uint64_t low[LanesPerVector], high[LanesPerVector];
        alignas(32) double xs[LanesPerVector], ys[LanesPerVector], colours[LanesPerVector];
        alignas(32) double bound[4][LanesPerVector];
        alignas(32) std::int64_t row[LanesPerVector];
        std::size_t landed_before[LanesPerVector];
        SampleSide side;
        for (std::size_t j = 0; j < LanesPerVector; ++j) {
            Lane& lane = lanes[v * LanesPerVector + j];
            low[j] = lane.Path.Generator.State & 0xffffffffu;
            high[j] = lane.Path.Generator.State >> 32;
            xs[j] = lane.Path.X;
            ys[j] = lane.Path.Y;
            colours[j] = lane.Path.Colour;
            bound[0][j] = lane.MinX;
            bound[1][j] = lane.MinY;
            bound[2][j] = lane.MaxX;
            bound[3][j] = lane.MaxY;
            // Room for every sample to land, where they are not drawn.
            landed_before[j] = lane.Landed.size();
            if (!draws)
                lane.Landed.resize(landed_before[j] + std::size_t(steps));
            side.Next[j] = lane.Landed.data() + landed_before[j];
            side.Clamped[j] = false;
            side.Words[j] = draws ? (*hits)[v * LanesPerVector + j].Words : nullptr;
            side.RowWords = draws ? (*hits)[v * LanesPerVector + j].RowWords : 0;
            side.Drawn[j] = 0;
            side.PixelX[j] = lane.Path.PixelX;
            side.PixelY[j] = lane.Path.PixelY;
        }
        SampleVector l{.GeneratorLow = _mm256_load_si256(reinterpret_cast<const __m256i*>(low)),
                       .GeneratorHigh = _mm256_load_si256(reinterpret_cast<const __m256i*>(high)),
                       .X = _mm256_load_pd(xs),
                       .Y = _mm256_load_pd(ys),
                       .Colour = _mm256_load_pd(colours),
                       .Row = _mm256_setzero_si256(),
                       .LowX = _mm256_load_pd(bound[0]),
                       .LowY = _mm256_load_pd(bound[1]),
                       .HighX = _mm256_load_pd(bound[2]),
                       .HighY = _mm256_load_pd(bound[3])};
        run(tables, k, l, side, steps);
        _mm256_store_si256(reinterpret_cast<__m256i*>(low), l.GeneratorLow);
        _mm256_store_si256(reinterpret_cast<__m256i*>(high), l.GeneratorHigh);
        _mm256_store_pd(xs, l.X);
        _mm256_store_pd(ys, l.Y);
        _mm256_store_pd(colours, l.Colour);
        _mm256_store_pd(bound[0], l.LowX);
        _mm256_store_pd(bound[1], l.LowY);
        _mm256_store_pd(bound[2], l.HighX);
        _mm256_store_pd(bound[3], l.HighY);
        _mm256_store_si256(reinterpret_cast<__m256i*>(row), l.Row);
        for (std::size_t j = 0; j < LanesPerVector; ++j) {
            Lane& lane = lanes[v * LanesPerVector + j];
            PathState& p = lane.Path;
            p.Generator.State = high[j] << 32 | (low[j] & 0xffffffffu);
            p.X = xs[j];
            p.Y = ys[j];
            if (fill.Coloured)
                p.Colour = colours[j];
            if (steps > 0)
                p.Map = picture.Table[std::size_t(row[j])].Map;
            // The last pixel is that of the last point that landed.
            if (draws) {
                lane.Drawn += side.Drawn[j];
                p.PixelX = side.PixelX[j];
                p.PixelY = side.PixelY[j];
            } else {
                lane.Landed.resize(std::size_t(side.Next[j] - lane.Landed.data()));
                if (lane.Landed.size() > landed_before[j]) {
                    p.PixelX = lane.Landed.back().PixelX;
                    p.PixelY = lane.Landed.back().PixelY;
                }
            }
            lane.MinX = bound[0][j];
            lane.MinY = bound[1][j];
            lane.MaxX = bound[2][j];
            lane.MaxY = bound[3][j];
            lane.Clamped = lane.Clamped || side.Clamped[j];
        }
    }
}

} // namespace

// Side by side as far as the shortest lane, and each lane alone from there.
template <std::size_t K>
void SampleLanes(const EngineState& picture, const LaneFill& fill, const ViewWords& words,
                 std::array<Lane, K>& lanes, const std::array<HitMask::Sink, K>* hits) {
    static_assert(K % LanesPerVector == 0);
    if (!LanesInVectors())
        return FillLanesInTurn<K>(picture, fill, lanes);
    const int together =
        std::max(0, std::min_element(lanes.begin(), lanes.end(), [](const Lane& a, const Lane& b) {
                        return a.Iterations < b.Iterations;
                    })->Iterations);
    SampleInVectors<K>(picture, fill, words, lanes, together, hits);
    for (Lane& lane : lanes)
        lane.Iterations -= together;
    FillLanesInTurn<K>(picture, fill, lanes);
    for (Lane& lane : lanes)
        lane.Iterations += together;
}

template void SampleLanes<4>(const EngineState&, const LaneFill&, const ViewWords&,
                             std::array<Lane, 4>&, const std::array<HitMask::Sink, 4>*);
template void SampleLanes<8>(const EngineState&, const LaneFill&, const ViewWords&,
                             std::array<Lane, 8>&, const std::array<HitMask::Sink, 8>*);
