// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/DeepLoop.h"

#include "develop/PointLoop.h"
#include "engine/DeepView.h"
#include "engine/Picture.h"

#include <climits>

// Readies a view-filling picture for its next chunk: when its words have just been refreshed, the
// chaos game first runs on for some steps that draw nothing.
void SettleChain(EngineState& engine, int steps, bool coloured, const ColourRule& rule) {
    // A fill of no area: every step is iterated, and none lands.
    AreaFill nowhere{.Budget = steps, .Wanted = INT_MAX};
    WithQuickestSelector(engine, steps, [&](const auto& selector) {
        if (coloured)
            RunPoints(engine, 0, steps, selector, ColourOnlySink{rule}, &nowhere);
        else
            RunPoints(engine, 0, steps, selector, NoSink(), &nowhere);
    });
}

void PrepareFillChunk(EngineState& engine, const DrawnOn& on) {
    if (!engine.FillsView || PictureComplete(engine))
        return;
    const ColourRule rule = WordColourRule(on.Shown, engine.RowCount);
    if (!RefreshWords(engine, on.Back.Width(), on.Back.Height(), rule))
        return;
    // Reached only when RefreshWords returns true; otherwise no settling step is run. The count
    // depends on where the point stands now, so it is taken before SettleChain moves it.
    const int steps = DeepSettlingSteps(engine.Words->Found, {engine.CurX, engine.CurY});
    SettleChain(engine, steps, CarriesColour(on.Shown), rule);
}
