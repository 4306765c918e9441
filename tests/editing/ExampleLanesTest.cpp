// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Examples.h"
#include "engine/Collage.h"
#include "engine/FieldId.h"
#include "engine/NumberText.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/LaneCheck.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr int Width = 321, Height = 321;
constexpr int Iterations = 3000;

// The example's table as its field texts give it, the rows past its own empty, fitted.
EngineState ExamplePicture(ExampleId example) {
    const PastedTable pasted = ExampleTable(example);
    EngineState e;
    e.RowCount = pasted.RowCount;
    for (int row = 1; row <= MaxRows; ++row)
        Row(e, row) = {};
    for (FieldId id = 1; id <= FieldCount; ++id) {
        if (RowOfField(id) > pasted.RowCount)
            continue;
        const std::optional<double> value = ParseFieldText(pasted.Texts[std::size_t(id - 1)]);
        EXPECT_TRUE(value.has_value()) << id;
        FieldValue(e.Table, id) = value.value_or(0);
    }
    e.Scale = FitView(e, Width, Height);
    return e;
}

// Every example, fitted and zoomed 30 times about the middle of its area, filled and drawn
// by the lanes as RunPoints fills and draws it lane by lane.
TEST(ExampleLanes, EachLaneOfEveryExampleIsRunPointsOnItsOwnStart) {
    for (int example = 0; example < ExampleCount; ++example) {
        SCOPED_TRACE("example " + std::to_string(example));
        const EngineState fitted = ExamplePicture(ExampleId(example));
        const EngineState zoomed =
            InView(fitted, ZoomAt(ViewOf(fitted), {Width / 2.0, Height / 2.0}, 30));
        for (const EngineState& picture : {fitted, zoomed}) {
            ExpectLanesAsRunPoints(picture, Width, Height, Iterations);
            ExpectDrawnLanesAsRunPoints(picture, Width, Height, Iterations);
        }
    }
}

} // namespace
