// SPDX-License-Identifier: GPL-3.0-or-later
#include "realwindow/Desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <QByteArray>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace rw {
namespace {

constexpr int FirstDisplay = 90;
constexpr int LastDisplay = 140;

// Reads what the server writes to its display pipe when it accepts connections; empty if it
// ended first or took longer than `timeout`.
std::string ReadyMessage(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd readable{.fd = fd, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || poll(&readable, 1, int(left.count())) <= 0)
            return {};
        char buffer[64];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return {};
        text.append(buffer, std::size_t(n));
    }
    return text;
}

} // namespace

XServer::XServer() {
    for (int n = FirstDisplay; n <= LastDisplay && Display_.empty(); ++n) {
        if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        // The server tells on this pipe when it is ready. Another test may take the same
        // display between our look at the lock and the server's start; the server then ends
        // without a word and the next number is tried.
        int ready[2];
        if (pipe(ready) != 0)
            break;
        fcntl(ready[0], F_SETFD, FD_CLOEXEC);
        const std::string display = ":" + std::to_string(n);
        ChildProcess server =
            ChildProcess::Start({"Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten",
                                 "tcp", "-displayfd", std::to_string(ready[1])},
                                {}, {}, ready[1]);
        close(ready[1]);
        const std::string message = ReadyMessage(ready[0], 10s);
        close(ready[0]);
        if (message.empty()) {
            Failure_ = "Xvfb did not start on " + display;
            continue;
        }
        Process_ = std::move(server);
        Display_ = display;
        Failure_.clear();
    }
    if (Display_.empty() && Failure_.empty())
        Failure_ = "no free display between :90 and :140";
}

bool Desktop::XDoTool(const std::vector<std::string>& args, std::chrono::milliseconds timeout) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return RunTool(argv, Environment(), timeout).Ok();
}

void Desktop::Drag(int x, int y, int to_x, int to_y) {
    XDoTool({"mousemove", Str(x), Str(y), "mousedown", "1", "mousemove", Str(to_x), Str(to_y),
             "mouseup", "1"});
}

std::optional<std::string> Desktop::FindWindow(const std::string& title_pattern,
                                               std::chrono::milliseconds timeout) {
    const ToolResult found =
        RunTool({"xdotool", "search", "--sync", "--onlyvisible", "--name", title_pattern},
                Environment(), timeout);
    if (!found.Ok())
        return std::nullopt;
    const std::string id = found.Output.substr(0, found.Output.find('\n'));
    if (id.empty())
        return std::nullopt;
    return id;
}

bool Desktop::WindowShown(const std::string& title_pattern) {
    return RunTool({"xdotool", "search", "--onlyvisible", "--name", title_pattern}, Environment(),
                   5s)
        .Ok();
}

std::optional<std::string> Desktop::WindowTitle(const std::string& window_id) {
    const ToolResult name = RunTool({"xdotool", "getwindowname", window_id}, Environment(), 5s);
    if (!name.Ok())
        return std::nullopt;
    return name.Output.substr(0, name.Output.find('\n'));
}

std::optional<QRect> Desktop::WindowGeometry(const std::string& window_id) {
    // --shell prints X=, Y=, WIDTH= and HEIGHT= lines among others.
    const ToolResult info =
        RunTool({"xdotool", "getwindowgeometry", "--shell", window_id}, Environment(), 5s);
    if (!info.Ok())
        return std::nullopt;
    std::map<std::string, int> values;
    std::istringstream lines(info.Output);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = std::atoi(line.c_str() + equals + 1);
    }
    if (!values.contains("X") || !values.contains("WIDTH") || !values.contains("HEIGHT"))
        return std::nullopt;
    return QRect(values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]);
}

QImage Desktop::Screenshot() {
    // An uncompressed 8-bit image through a pipe: about half the time of a PNG file.
    const ToolResult shot =
        RunTool({"import", "-window", "root", "-depth", "8", "ppm:-"}, Environment(), 10s);
    if (!shot.Ok())
        return {};
    return QImage::fromData(
               QByteArray::fromRawData(shot.Output.data(), qsizetype(shot.Output.size())), "PPM")
        .convertToFormat(QImage::Format_RGB32);
}

ToolResult RunAccessibilityScript(const std::string& script, const std::vector<std::string>& args,
                                  const std::string& program) {
    XServer server;
    if (!server.Ready())
        return {.Output = server.Failure()};
    std::vector<std::string> argv = {"dbus-run-session", "--", "/usr/bin/python3", script,
                                     // A machine busy with a parallel build starts slowly.
                                     "--timeout", "60"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.end(), {"--", program});
    return RunTool(argv,
                   {{"DISPLAY", server.Display()},
                    {"QT_QPA_PLATFORM", "xcb"},
                    {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}},
                   std::chrono::seconds(150));
}

} // namespace rw
