// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/App.h"

#include "ui/Handlers.h"
#include "ui/Hooks.h"

App::App(tk::Platform& platform, std::optional<std::int64_t> startup_clock)
    : Platform(platform), Form(platform) {
    // Module initialisation: the bitmaps (members, already there), then the start-up clock
    // that the chunk size is measured from.
    Engine.StartupClock = startup_clock.value_or(Now());
    CreateForm1(*this);
    FormCreate(*this);
}
