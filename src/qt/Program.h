#pragma once

#include "qt/QtColorDialogs.h"
#include "qt/QtTimerHost.h"
#include "qt/QtWindow.h"
#include "toolkit/Clock.h"
#include "toolkit/Platform.h"
#include "ui/App.h"

namespace qtb {

// The whole program on Qt: the platform's hosts, the program's state and its window, in
// the order the program starts them. Only executables that link both the program and the
// backend include this (main and the timing harness); the backend library never sees the
// program.
class Program {
public:
    // `clock` counts from the start of the process, which is where the start-up begins.
    explicit Program(tk::Clock& clock)
        : Platform_{clock, Timers_, Dialogs_}, App_(Platform_, 0), Window_(App_.Form.Window) {
        Dialogs_.SetParent(&Window_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The window's first layout, then the window on screen.
    void Show() {
        App_.Form.Window.Show();
        Window_.show();
    }

    ::App& App() { return App_; }
    MainWindow& Window() { return Window_; }

private:
    QtTimerHost Timers_;
    QtColorDialogs Dialogs_;
    tk::Platform Platform_;
    ::App App_;
    MainWindow Window_;
};

} // namespace qtb
