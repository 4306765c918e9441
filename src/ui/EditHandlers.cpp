// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/CoefficientCommit.h"
#include "editing/SpinRanges.h"
#include "editing/ThresholdCommit.h"
#include "editing/ThresholdRepair.h"
#include "engine/NumberText.h"
#include "engine/ViewFit.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <cassert>

namespace {

void ApplyCoefficient(App& app, FieldId id) {
    const CoefficientCommit commit =
        CommitCoefficient(id, app.Form.Edit(id).Text(), FieldValue(app.Engine, id));
    FieldValue(app.Engine, id) = commit.Value;
    if (commit.SpinPosition)
        app.Form.UpDown(id).SetPosition(*commit.SpinPosition);
}

void ApplyThreshold(App& app, int row) {
    EngineState& engine = app.Engine;
    const FieldId id = ThresholdField(row);
    tk::Edit& edit = app.Form.Edit(id);
    const ThresholdCommit commit =
        CommitThreshold(engine.Table, engine.RowCount, row, edit.Text(), edit.Typing());
    const int old_row_count = engine.RowCount;
    Row(engine, row).Threshold = commit.Threshold;
    engine.RowCount = commit.RowCount;
    if (commit.RowCount < old_row_count)
        ShowRow(app, row + 1, false);
    // The new text queues this field again; that second commit finds the value in place.
    if (commit.Rewrite)
        edit.SetText(*commit.Rewrite);
    if (commit.RowCount > old_row_count) {
        // The layout first, so that the window is already tall enough when the row appears.
        FormResize(app);
        ShowRow(app, row + 1, true);
    }
    app.Form.UpDown(id).SetPosition(commit.SpinPosition);
    app.Form.FineUpDown(row).SetPosition(commit.SpinPosition);
    StripRedraw(app);
}

// A spin writes its value into the table at once; the new text then queues the field, and
// its commit applies the row rules and brings both spins of a threshold back in step.
void StepField(App& app, FieldId id, const tk::UpDown& spin) {
    const double value = SpinValue(spin.Position());
    FieldValue(app.Engine, id) = value;
    WriteFieldText(app, id, FormatFieldValue(value));
}

// True if anything was put right; the texts written queue those fields again.
bool RepairThresholdTexts(App& app) {
    const RepairedRows repaired = RepairThresholds(app.Engine.Table, app.Engine.RowCount);
    for (int i = 0; i < repaired.Count; ++i) {
        const int row = repaired.Rows[std::size_t(i)];
        app.Form.Edit(ThresholdField(row))
            .SetText(FormatFieldValue(Row(app.Engine, row).Threshold));
    }
    return repaired.Count > 0;
}

} // namespace

void CommitField(App& app, FieldId id) {
    if (!IsField(id))
        return;
    if (!IsThresholdField(id)) {
        ApplyCoefficient(app, id);
        return;
    }
    const int row = RowOfField(id);
    // Row 10's threshold closes the table and is always 1.
    if (row < MaxRows)
        ApplyThreshold(app, row);
}

// The field may already show the text while the table holds another value: a spin that
// writes the table first, a text left as typed while the row rules moved its value, or the
// same digits reached by spin steps (0.938 as 938 × 0.001 is not the 0.938 that "0,938"
// parses to). Queued either way, so that the row rules judge the value the text stands for.
void WriteFieldText(App& app, FieldId id, std::string text) {
    tk::Edit& edit = app.Form.Edit(id);
    const bool unchanged = edit.Text() == text;
    // Ends a typing burst, as any write does; a changed text queues the field by itself.
    edit.SetText(std::move(text));
    if (unchanged)
        EditChange(app, id);
}

// A change does no work of its own: a keystroke, a spin click or a strip drag only marks the
// field, and Timer2 commits the marked fields in batches, with one refit per batch.
void EditChange(App& app, FieldId id) {
    app.Queue.Append(id);
    WakeEditTimer(app);
}

// A rejected or clamped text does not stay on screen once the user moves on.
void EditExit(App& app, FieldId id) {
    // Typing again later in the same field is a new step.
    app.History.EndMerge();
    if (!IsField(id))
        return;
    app.Form.Edit(id).SetText(FormatFieldValue(FieldValue(app.Engine, id)));
}

namespace {

// The key under which a drain's changes merge with the previous step's: the open gesture's,
// or the field's while a drain commits only the one field the user is still typing in.
std::uint32_t DrainMergeKey(App& app, FieldId only_field) {
    if (app.OpenGesture)
        return app.OpenGesture;
    if (IsField(only_field) && app.Form.Edit(only_field).Typing())
        return std::uint32_t(only_field);
    return 0;
}

} // namespace

void DrainEditQueue(App& app) {
    const bool committed_any = !app.Queue.Empty();
    // The one field this drain commits, 0 when none, -1 when more than one.
    FieldId only_field = 0;
    int repairs = 0;
    do {
        while (!app.Queue.Empty()) {
            // Taken off before its commit, so that a commit rewriting its own text queues the
            // field again and commits it once more in this same drain.
            const FieldId id = app.Queue.PopFront();
            only_field = only_field == 0 || only_field == id ? id : -1;
            if (IsField(id))
                CommitField(app, id);
        }
    } while (committed_any && repairs++ < MaxRepairRounds && RepairThresholdTexts(app));
    if (committed_any) {
        // A collage drag keeps the view of the picture under the pointer; its release refits.
        if (app.Collage.Dragging)
            app.Collage.Preview.Due = true;
        else
            FitDrawingArea(app);
        if (app.AdoptAtNextDrain) {
            app.AdoptAtNextDrain = false;
            app.History.Adopt(SnapshotOf(app.Engine, app.Look));
        } else {
            RecordStep(app, DrainMergeKey(app, only_field));
        }
        // A drag's changes keep arriving until the button is let go.
        if (!app.Strip.Dragging && !app.Collage.Dragging)
            app.OpenGesture = 0;
        UpdateRowTips(app);
    }
    // Releases a render that continuous mode started behind these edits.
    app.Run.CommitPending = false;
}

void FitDrawingArea(App& app) {
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    app.Engine.Scale = double(FitView(app.Engine, area.Width(), area.Height()));
    SettleView(app);
    app.Form.Label_EROR.SetVisible(app.Engine.OverflowWarning);
}

void UpDownClick(App& app, FieldId id) {
    // Row 10's threshold is fixed at 1: its spin does nothing.
    if (!IsField(id) || id == ThresholdField(MaxRows))
        return;
    StepField(app, id, app.Form.UpDown(id));
}

void FineUpDownClick(App& app, int row) {
    if (row < 1 || row >= MaxRows)
        return;
    StepField(app, ThresholdField(row), app.Form.FineUpDown(row));
}

// Row 10's threshold spin stays hidden whatever is asked, since that threshold is fixed at 1.
void ShowRow(App& app, int row, bool visible) {
    assert(row >= 1 && row <= MaxRows);
    Form1& form = app.Form;
    const FieldId threshold = ThresholdField(row);
    form.Edit(threshold).SetVisible(visible);
    if (row < MaxRows) {
        form.UpDown(threshold).SetVisible(visible);
        form.FineUpDown(row).SetVisible(visible);
    }
    for (FieldId id = threshold + 1; id < threshold + 7; ++id) {
        form.Edit(id).SetVisible(visible);
        form.UpDown(id).SetVisible(visible);
        form.LetterLabel(id).SetVisible(visible);
    }
}
