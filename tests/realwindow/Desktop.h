// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "realwindow/Processes.h"

#include <QImage>
#include <QRect>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rw {

using namespace std::chrono_literals;

// A virtual X server of its own for one test, on the first free display from :90 on, so
// that tests run side by side never share a screen. No window manager runs on it: windows
// keep the places and sizes their programs ask for.
class XServer {
public:
    XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool Ready() const { return !Display_.empty(); }
    const std::string& Display() const { return Display_; } // ":93"
    // Why no server could be started, for the failure message.
    const std::string& Failure() const { return Failure_; }

private:
    ChildProcess Process_;
    std::string Display_;
    std::string Failure_;
};

// The screen as a user has it: real input events through xdotool, and what is shown read
// back through screenshots.
class Desktop {
public:
    explicit Desktop(std::string display) : Display_(std::move(display)) {}

    const std::string& Display() const { return Display_; }
    EnvironmentOverrides Environment() const { return {{"DISPLAY", Display_}}; }

    // Runs xdotool with `args`; true if it succeeded.
    bool XDoTool(const std::vector<std::string>& args, std::chrono::milliseconds timeout = 5s);
    void Click(int x, int y) { XDoTool({"mousemove", Str(x), Str(y), "click", "1"}); }
    void Keys(const std::string& keys) { XDoTool({"key", "--clearmodifiers", keys}); }
    void Type(const std::string& text) { XDoTool({"type", "--delay", "20", text}); }
    // Presses the left button at `from`, moves to `to` and releases there.
    void Drag(int x, int y, int to_x, int to_y);

    // The first visible window whose title matches `title_pattern` (a regular expression),
    // waiting for it at most `timeout`.
    std::optional<std::string> FindWindow(const std::string& title_pattern,
                                          std::chrono::milliseconds timeout);
    bool WindowShown(const std::string& title_pattern);
    // Position and size of a window's client area on the screen.
    std::optional<QRect> WindowGeometry(const std::string& window_id);
    // A window's title as the window manager reads it; nothing if the window is gone.
    std::optional<std::string> WindowTitle(const std::string& window_id);

    // The whole screen as it is now; a null image if it could not be taken.
    QImage Screenshot();

private:
    static std::string Str(int n) { return std::to_string(n); }

    std::string Display_;
};

// Runs an accessibility script of the tests on `program`, with a screen and an accessibility
// bus of its own: python3 `script` --timeout 60 `args` -- `program`. What it printed is in the
// result.
ToolResult RunAccessibilityScript(const std::string& script, const std::vector<std::string>& args,
                                  const std::string& program);

} // namespace rw
