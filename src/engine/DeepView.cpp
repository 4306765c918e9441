// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DeepView.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool SameSearch(const WordSearch& a, const WordSearch& b) {
    static_assert(sizeof(TransformTable) == MaxRows * 7 * sizeof(double), "no padding to compare");
    return std::memcmp(a.Table.data(), b.Table.data(), sizeof(TransformTable)) == 0 &&
           SameBits(a.View.Scale, b.View.Scale) && SameBits(a.View.OffsetX, b.View.OffsetX) &&
           SameBits(a.View.OffsetY, b.View.OffsetY) && a.Width == b.Width && a.Height == b.Height &&
           SameBits(a.Rule.Speed, b.Rule.Speed) &&
           std::equal(a.Rule.RowColours.begin(), a.Rule.RowColours.end(), b.Rule.RowColours.begin(),
                      [](double u, double v) { return SameBits(u, v); }) &&
           SameBits(a.KeepRatio, b.KeepRatio) && a.MostWords == b.MostWords &&
           a.MostNodes == b.MostNodes;
}

} // namespace

bool DeepEnough(const EngineState& engine) {
    return engine.FillsView && engine.FittedScale > 0 &&
           engine.Scale >= DeepZoom * engine.FittedScale;
}

ColourRule WordColourRule(const Look& look, int row_count) {
    return CarriesColour(look) ? ColourRuleOf(look.Colours, row_count) : ColourRule{};
}

WordSearch DeepSearchOf(const EngineState& engine, int width, int height, const ColourRule& rule) {
    return {.Table = engine.Table,
            .View = ViewOf(engine),
            .Width = width,
            .Height = height,
            .Rule = rule};
}

bool RefreshWords(EngineState& engine, int width, int height, const ColourRule& rule) {
    if (!DeepEnough(engine)) {
        engine.Words.reset();
        return false;
    }
    const WordSearch search = DeepSearchOf(engine, width, height, rule);
    if (engine.Words && SameSearch(engine.Words->Search, search))
        return false;
    auto words = std::make_shared<DeepWords>(DeepWords{.Search = search, .Found = {}});
    words->Found = FindViewWords(search);
    engine.Words = std::move(words);
    return engine.Words->Found.Usable();
}

const ViewWords* WordsInUse(const EngineState& engine) {
    if (!engine.FillsView || !engine.Words || !engine.Words->Found.Usable())
        return nullptr;
    return &engine.Words->Found;
}

int DeepSettlingSteps(const ViewWords& words, PlanePoint from) {
    return std::max(SettlingSteps(words, from), ColourSettlingSteps);
}

DeepFallback FallbackOf(const EngineState& engine) {
    if (!DeepEnough(engine) || !engine.Words)
        return {};
    return {.Refusal = engine.Words->Found.Refusal, .Row = engine.Words->Found.Row};
}
