// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

// Calls nothing: an event that gives the edit timer work only wakes it, and the timer's next
// tick does the work.
void WakeEditTimer(App& app) {
    tk::Timer& timer = app.Form.Timer2;
    if (timer.Enabled())
        return;
    timer.SetInterval(1);
    timer.SetEnabled(true);
}
