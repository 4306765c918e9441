// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/QtClipboard.h"
#include "qt/QtColorDialogs.h"
#include "qt/QtDesktop.h"
#include "qt/QtLook.h"
#include "qt/QtSliderDialogs.h"
#include "qt/QtTimerHost.h"
#include "qt/QtWindow.h"
#include "toolkit/Clock.h"
#include "toolkit/Platform.h"
#include "ui/App.h"

#include <QApplication>
#include <QTimer>

#include <optional>

namespace qtb {

// The whole program on Qt: the platform's hosts, the program's state and its window, in
// the order the program starts them. Only executables that link both the program and the
// backend include this (main and the timing harness); the backend library never sees the
// program.
class Program {
public:
    // The program's state and its window, laid out for the first time: the window gets its
    // size here, before any widget exists, so the chunk size measures the program's own
    // start-up. `clock` counts from the start of the process.
    explicit Program(tk::Clock& clock)
        : Platform_{clock, Timers_, Dialogs_, SliderDialogs_, Clipboard_}, App_(Platform_, 0) {
        App_.Form.Window.Show();
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The look of the widgets, the widgets that show the window, then the window on screen.
    // What the window's first showing does not need follows once it is on screen: Qt's own
    // texts serve only dialogs and menus made later, and the desktop takes the icon whenever
    // it comes.
    void Show() {
        NameDesktopEntry();
        ApplyLook();
        Window_.emplace(App_.Form.Window);
        Dialogs_.SetParent(&*Window_);
        SliderDialogs_.SetParent(&*Window_);
        Window_->show();
        QTimer::singleShot(0, &*Window_, [] {
            InstallRussianQtTexts(*qApp);
            ApplyProgramIcon(*qApp);
        });
    }

    ::App& App() { return App_; }

private:
    QtTimerHost Timers_;
    QtColorDialogs Dialogs_;
    QtSliderDialogs SliderDialogs_;
    QtClipboard Clipboard_;
    tk::Platform Platform_;
    ::App App_;
    std::optional<MainWindow> Window_;
};

} // namespace qtb
