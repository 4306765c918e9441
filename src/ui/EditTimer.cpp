// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/EditQueue.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <algorithm>
#include <array>

// Timer2 does the window's periodic work besides the picture itself. Its tasks are listed
// once, each with its own check for work, and a tick runs those that have some, in this
// order. A task never calls the scheduler back: an event that gives one work only wakes the
// timer (WakeEditTimer), and the timer sleeps once no task has any.

namespace {

struct EditTimerTask {
    bool (*HasWork)(const App&);
    void (*Run)(App&);
};

// The colour dialog stores a confirmed colour only after its close event, so the choice is
// picked up at the next tick.
bool ColourChosen(const App& app) {
    return app.Form.ColorDialog1.GetColor() != app.Engine.PointColor;
}

// A run's picture waiting for its varied fields counts too: every drain releases it.
bool EditsWaiting(const App& app) {
    return !app.Queue.Empty() || app.PreviousQueueLength != 0 || app.Run.CommitPending;
}

// A burst of edits that is still growing is waited for, so that it commits in one batch.
void CommitEdits(App& app) {
    if (const auto wait = BurstWaitMs(app.Queue.Length(), app.PreviousQueueLength))
        app.Form.Timer2.SetInterval(*wait);
    else
        DrainEditQueue(app);
}

// A run starts its next picture, or a stopped run's look is restored, once the edits before
// it are committed and no picture develops.
bool RunWaiting(const App& app) {
    const RunState& run = app.Run;
    return app.Queue.Empty() && !app.Picture.InProgress() && (run.ContinuousOn || run.RunLookShown);
}

constexpr std::array<EditTimerTask, 6> Tasks{{
    {.HasWork = ColourChosen, .Run = ColorDialog1Close},
    {.HasWork = EditsWaiting, .Run = CommitEdits},
    {.HasWork = RunWaiting, .Run = ContinuousStep},
    {.HasWork = CollageHasWork, .Run = CollagePreviewTick},
    {.HasWork = BigCopyHasWork, .Run = BigCopyTick},
    {.HasWork = ViewHasWork, .Run = ViewTick},
}};

} // namespace

void Timer2Timer(App& app) {
    tk::Timer& timer = app.Form.Timer2;
    timer.SetInterval(1);
    for (const EditTimerTask& task : Tasks)
        if (task.HasWork(app))
            task.Run(app);
    // The overlay follows whatever the tasks changed.
    RefreshCollage(app);
    // Whether a burst still grows is told at the next tick from the length now.
    app.PreviousQueueLength = app.Queue.Length();
    if (!EditTimerHasWork(app))
        timer.SetEnabled(false);
}

bool EditTimerHasWork(const App& app) {
    return std::ranges::any_of(Tasks, [&](const EditTimerTask& task) { return task.HasWork(app); });
}
