// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/App.h"
#include "ui/Hooks.h"

// Leaves that the handlers of every user action share: they read and set state, and call
// nothing.

void BeginGesture(App& app) {
    // Keys 1..FieldCount + 1 stand for typing in one field; a gesture's key lies above them.
    app.OpenGesture = std::uint32_t(FieldCount + 2) + ++app.GestureSerial;
}

bool HistoryRefused(const App& app) {
    return app.Picture.InProgress() || app.Run.ContinuousOn || app.Run.ContinuousRunning;
}

void RecordStep(App& app, std::uint32_t merge_key) {
    // The table is on its way into the fields: the next drain takes the state over.
    if (app.AdoptAtNextDrain)
        return;
    app.History.Record(SnapshotOf(app.Engine, app.Look), merge_key);
}
