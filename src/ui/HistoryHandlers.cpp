// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ThresholdOrder.h"
#include "engine/NumberText.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <string>

void WriteTableTexts(App& app, const FieldTexts& texts, int row_count, int coefficient_rows) {
    for (int row = 1; row <= coefficient_rows; ++row)
        for (FieldId id = ThresholdField(row) + 1; id < ThresholdField(row) + 7; ++id)
            WriteFieldText(app, id, texts[std::size_t(id - 1)]);
    // The last row closes the table; rows above the new last one that are open now close too.
    ThresholdTexts thresholds;
    for (int row = 1; row < MaxRows; ++row)
        thresholds[std::size_t(row - 1)] =
            row < row_count ? texts[std::size_t(ThresholdField(row) - 1)] : std::string("1");
    const int unwritten = std::max(row_count, app.Engine.RowCount) + 1;
    const ThresholdOrder order =
        OrderThresholdWrites(app.Engine.Table, app.Engine.RowCount, thresholds, unwritten);
    for (int i = 0; i < order.Count; ++i) {
        const int row = order.Rows[std::size_t(i)];
        WriteFieldText(app, ThresholdField(row), thresholds[std::size_t(row - 1)]);
    }
}

namespace {

// The look of the next pictures comes back with its step, into the tone dialog too. What of a
// look the picture on screen can show is shown as soon as it is chosen, so a look undone or
// redone is as well.
void RestoreLook(App& app, const Look& look) {
    app.Look = look;
    ShowToneInDialog(app);
    ShowChosenLook(app);
}

// A step comes back through the fields, as if its values were typed, and the colour through
// the dialog's road; the generator is left alone. A step of the look alone leaves the table,
// and the view it is seen in, as they are.
void RestoreStep(App& app, const TableSnapshot& step) {
    const bool look_alone = SameTable(step, SnapshotOf(app.Engine, step.Look));
    RestoreLook(app, step.Look);
    if (look_alone)
        return;
    // Another table, whose picture may lie anywhere.
    ReturnToFit(app);
    // Nothing on the way is a step of its own.
    app.AdoptAtNextDrain = true;
    app.Form.ColorDialog1.SetColor(step.PointColor);
    ApplyPointColour(app, step.PointColor);

    std::string count = std::to_string(step.PointCount);
    if (app.Form.Edit_Point.Text() == count)
        Edit_PointChange(app);
    else
        app.Form.Edit_Point.SetText(std::move(count));

    FieldTexts texts;
    for (FieldId id = 1; id <= FieldCount; ++id) {
        const double value = FieldValue(step.Table, id);
        texts[std::size_t(id - 1)] = FormatFieldValue(value);
        // A value shown in exponent form ("5E-5", "4E297") comes back as a text the fields
        // refuse: it is stored first, as a spin stores its value, and its commit keeps it.
        if (!ParseFieldText(texts[std::size_t(id - 1)]))
            FieldValue(app.Engine, id) = value;
    }
    WriteTableTexts(app, texts, step.RowCount, MaxRows);
    // What the commit rules make of these texts is the step's state from now on.
    if (app.Queue.Empty()) {
        app.History.Adopt(SnapshotOf(app.Engine, app.Look));
        app.AdoptAtNextDrain = false;
    }
}

// Edits still waiting are a step of their own, recorded before the history moves.
bool PrepareHistoryMove(App& app) {
    if (HistoryRefused(app))
        return false;
    if (!app.Queue.Empty())
        DrainEditQueue(app);
    app.OpenGesture = 0;
    return true;
}

} // namespace

void EditUndo(App& app) {
    if (!PrepareHistoryMove(app))
        return;
    if (const auto step = app.History.Undo())
        RestoreStep(app, *step);
}

void EditRedo(App& app) {
    if (!PrepareHistoryMove(app))
        return;
    if (const auto step = app.History.Redo())
        RestoreStep(app, *step);
}
