#include "editing/EditTimer.h"

#include "editing/Commit.h"
#include "editing/NumberText.h"
#include "engine/ViewFit.h"
#include "ui/App.h"
#include "variation/Continuous.h"
#include "variation/PointColor.h"

#include <algorithm>

namespace {

// More ids than this since the last tick count as a burst that is still arriving.
constexpr int BurstLength = 5;
constexpr int LongestWaitMs = 50;

// Spin clicks write thresholds straight into the table, ahead of their commits. When clicks on
// several rows fall between two ticks, a commit may judge its row against a neighbour's clicked
// value that the neighbour's own commit then moves, and the row rules alone could leave two
// thresholds crossed, or the last open row or a closed one below 1. Such a threshold is put
// right and written back as text, so that it passes the row rules once more in the same drain.
// True if anything was put right.
bool RepairThresholds(App& app) {
    EngineState& engine = app.Engine;
    bool repaired = false;
    const auto put = [&](int row, double value) {
        Row(engine, row).Threshold = value;
        app.Form.Edit(ThresholdField(row)).SetText(FormatFieldValue(value));
        repaired = true;
    };
    for (int row = engine.RowCount; row <= MaxRows; ++row) {
        if (Row(engine, row).Threshold != 1.0)
            put(row, 1.0);
    }
    for (int row = 2; row < engine.RowCount; ++row) {
        const double below = Row(engine, row - 1).Threshold;
        if (Row(engine, row).Threshold < below)
            put(row, below);
    }
    return repaired;
}

} // namespace

// A change does no work of its own: a keystroke, a spin click or a strip drag only marks the
// field, and Timer2 commits the marked fields in batches, with one refit per batch.
void EditChange(App& app, FieldId id) {
    app.Queue.Append(id);
}

// A rejected or clamped text does not stay on screen once the user moves on.
void EditExit(App& app, FieldId id) {
    if (!IsField(id))
        return;
    app.Form.Edit(id).SetText(FormatFieldValue(FieldValue(app.Engine, id)));
}

void Timer2Timer(App& app) {
    // The colour dialog stores a confirmed colour only after its close event, so the choice is
    // picked up here, at the next tick.
    if (app.Form.ColorDialog1.GetColor() != app.Engine.PointColor)
        ColorDialog1Close(app);

    tk::Timer& timer = app.Form.Timer2;
    const int n = app.Queue.Length();
    if (n > app.PreviousQueueLength && n > BurstLength) {
        // Wait for the burst to end, longer the more it has brought.
        timer.SetInterval(std::min(n, LongestWaitMs));
    } else {
        DrainEditQueue(app);
        if (!app.Form.Timer3.Enabled())
            ContinuousStep(app);
        timer.SetInterval(1);
    }
    app.PreviousQueueLength = app.Queue.Length();
}

void DrainEditQueue(App& app) {
    const bool committed_any = !app.Queue.Empty();
    do {
        while (!app.Queue.Empty()) {
            // Taken off before its commit, so that a commit rewriting its own text queues the
            // field again and commits it once more in this same drain.
            const FieldId id = app.Queue.PopFront();
            if (IsField(id))
                CommitField(app, id);
        }
    } while (committed_any && RepairThresholds(app));
    if (committed_any) {
        const tk::PaintBox& area = app.Form.PaintBox1_list;
        app.Engine.Scale = double(FitView(app.Engine, area.Width(), area.Height()));
        app.Form.Label_EROR.SetVisible(app.Engine.OverflowWarning);
    }
    // Releases a render that continuous mode started behind these edits.
    app.Engine.CommitPending = false;
}
