#include "strip/Strip.h"

#include "editing/NumberText.h"
#include "engine/FieldId.h"
#include "strip/StripLayout.h"
#include "ui/App.h"

void StripInit(App& app) {
    app.StripBitmap.SetWidth(16);
    app.Strip.Handles[0].Pos = -1;
}

void StripRedraw(App& app) {
    StripThresholds thresholds{};
    for (int row = 1; row <= MaxRows; ++row)
        thresholds[std::size_t(row)] = Row(app.Engine, row).Threshold;
    StripRebuild(app.Strip, app.StripBitmap, app.Engine.RowCount, thresholds);

    tk::PaintBox& box = app.Form.PaintBox2_Diap;
    box.Canvas().Draw(0, 0, app.StripBitmap);
    box.Invalidate();
}

void PaintBox2_DiapMouseDown(App& app, tk::MouseButton, int, int y) {
    StripHitTest(app.Strip, y - 5);
}

// The drag only writes the row's threshold field: the commit of that text stores the value,
// applies the row rules and redraws the strip, so the handle follows the pointer through the
// same road as typing.
void PaintBox2_DiapMouseMove(App& app, int, int y) {
    StripState& strip = app.Strip;
    if (!strip.Dragging)
        return;
    const double v = StripDragValue(strip, y - 5);
    const int row = strip.DragIndex;
    if (row < 1 || row > StripMaxHandles || v == Row(app.Engine, row).Threshold)
        return;
    app.Form.Edit(ThresholdField(row)).SetText(FormatFieldValue(v));
}

void PaintBox2_DiapMouseUp(App& app, tk::MouseButton, int, int) {
    app.Strip.Dragging = false;
}
