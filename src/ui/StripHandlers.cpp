// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "strip/StripLayout.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

namespace {

// The pointer's row on the strip in drag coordinates: the scale starts five rows down.
int DragY(int pointer_y) {
    return pointer_y - 5;
}

} // namespace

void StripRedraw(App& app) {
    StripThresholds thresholds{};
    for (int row = 1; row <= MaxRows; ++row)
        thresholds[std::size_t(row)] = Row(app.Engine, row).Threshold;
    StripRebuild(app.Strip, app.StripBitmap, app.Engine.RowCount, thresholds);

    tk::PaintBox& box = app.Form.PaintBox2_Diap;
    box.Canvas().Draw(0, 0, app.StripBitmap);
    box.Invalidate();
    DescribeStrip(app);
}

void PaintBox2_DiapMouseDown(App& app, tk::MouseButton, int, int y) {
    StripHitTest(app.Strip, DragY(y));
    // Press to release is one step, however many drains the drag's moves take.
    if (app.Strip.Dragging)
        BeginGesture(app);
}

// The drag only writes the row's threshold field: the commit of that text stores the value,
// applies the row rules and redraws the strip, so the handle follows the pointer through the
// same road as typing.
void PaintBox2_DiapMouseMove(App& app, int, int y) {
    StripState& strip = app.Strip;
    if (!strip.Dragging)
        return;
    const double v = StripDragValue(strip, DragY(y));
    const int row = strip.DragIndex;
    if (row < 1 || row > StripMaxHandles || v == Row(app.Engine, row).Threshold)
        return;
    app.Form.Edit(ThresholdField(row)).SetText(FormatFieldValue(v));
}

void PaintBox2_DiapMouseUp(App& app, tk::MouseButton, int, int) {
    app.Strip.Dragging = false;
}
