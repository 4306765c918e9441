// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/ColorDialog.h"
#include "toolkit/Dispatch.h"
#include "toolkit/ManualClock.h"
#include "toolkit/Platform.h"
#include "toolkit/SliderDialog.h"
#include "ui/App.h"

#include <memory>
#include <string>

// A whole program, headless: a manual clock that fires the window's timers in order and a
// colour dialog and a slider dialog that answer from scripts. Each test makes its own.
struct TestApp {
    tk::ManualClock Clock;
    tk::ScriptedColorDialogs Dialogs;
    tk::ScriptedSliderDialogs SliderDialogs;
    tk::MemoryClipboard Clipboard;
    tk::Platform Platform{Clock, Clock, Dialogs, SliderDialogs, Clipboard};
    std::unique_ptr<App> Program;
    int ExceptionsAtStart = tk::ExceptionsShown();

    // Builds the program and shows its window, which lays it out for the first time.
    explicit TestApp(bool show = true) : Program(std::make_unique<App>(Platform)) {
        if (show)
            Program->Form.Window.Show();
    }

    App& app() { return *Program; }
    Form1& form() { return Program->Form; }
    EngineState& engine() { return Program->Engine; }

    // Lets `ms` milliseconds pass, firing every timer tick due meanwhile.
    void Advance(std::int64_t ms) { Clock.Advance(ms); }
    // Fires ticks until the edit queue is empty and committed (the start-up needs two
    // ticks: one that sees the queue grow, one that drains it).
    void Settle() {
        Clock.RunUntil([&] { return Program->Queue.Empty() && Program->PreviousQueueLength == 0; },
                       1000);
    }
    // As a user would: replaces the text of field `id` (one change event).
    void Type(FieldId id, const std::string& text) { form().Edit(id).UserEdit(text); }
    int Exceptions() const { return tk::ExceptionsShown() - ExceptionsAtStart; }
};
