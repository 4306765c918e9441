// SPDX-License-Identifier: GPL-3.0-or-later
#include "realwindow/RealWindow.h"

#include "ui/Texts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <thread>

#include <sched.h>
#include <unistd.h>

namespace rw {

QRect Place(const tk::Control& control) {
    return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

int Count(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

int Count(const tk::Raster& raster, tk::Color colour) {
    int n = 0;
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
            n += raster.GetPixel(x, y) == colour;
    return n;
}

double BlackShare(const QImage& area) {
    const QImage inside = area.copy(area.rect().adjusted(3, 3, -3, -3));
    const int total = inside.width() * inside.height();
    return total == 0 ? 0.0 : double(Count(inside, qRgb(0, 0, 0))) / total;
}

std::ostream& operator<<(std::ostream& out, const Agreement& a) {
    return out << a.Common << " points in common, " << a.Shown << " shown, " << a.Predicted
               << " predicted";
}

Agreement Compare(const QImage& shown, const tk::Raster& predicted, tk::Color colour) {
    Agreement a;
    for (int y = 0; y < predicted.Height(); ++y)
        for (int x = 0; x < predicted.Width(); ++x) {
            const bool expected = predicted.GetPixel(x, y) == colour;
            const bool seen =
                x < shown.width() && y < shown.height() && shown.pixel(x, y) == tk::ToPixel(colour);
            a.Predicted += expected;
            a.Shown += seen;
            a.Common += expected && seen;
        }
    return a;
}

namespace {

// From the counts of clock ticks in /proc/PID/stat, a hundredth of a second each.
std::optional<double> CpuSecondsInTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold spaces; the fields are counted after it, from the
    // state (field 3) on, up to utime and stime (fields 14 and 15).
    const std::size_t name_end = text.rfind(')');
    if (name_end == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(name_end + 1));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    long utime = 0, stime = 0;
    if (!(fields >> utime >> stime))
        return std::nullopt;
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

// Each thread's time on a processor in nanoseconds, from the scheduler's statistics: clock
// ticks would make a budget of a few milliseconds a matter of where the ticks fell.
std::optional<double> CpuSeconds(pid_t pid) {
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/" + std::to_string(pid) + "/task", error);
    if (error)
        return std::nullopt;
    double nanoseconds = 0;
    bool read = false;
    for (const auto& task : tasks) {
        std::ifstream schedstat(task.path() / "schedstat");
        double on_cpu = 0;
        if (schedstat >> on_cpu) {
            nanoseconds += on_cpu;
            read = true;
        }
    }
    return read ? std::optional(nanoseconds / 1e9) : CpuSecondsInTicks(pid);
}

void HoldToOneCore(pid_t pid) {
    cpu_set_t ours, one;
    ASSERT_EQ(sched_getaffinity(0, sizeof(ours), &ours), 0);
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &ours)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task"))
        ASSERT_EQ(sched_setaffinity(std::stoi(task.path().filename().string()), sizeof(one), &one),
                  0);
}

double Progress(const QImage& bar) {
    if (bar.height() < 2 || bar.width() == 0)
        return 0.0;
    int filled = 0;
    for (int x = 0; x < bar.width(); ++x)
        filled += bar.pixel(x, 1) == tk::ToPixel(tk::Black);
    return double(filled) / bar.width();
}

bool Same(const QImage& shown, const tk::Raster& predicted) {
    if (shown.width() != predicted.Width() || shown.height() != predicted.Height())
        return false;
    for (int y = 0; y < predicted.Height(); ++y)
        for (int x = 0; x < predicted.Width(); ++x)
            if (shown.pixel(x, y) != tk::ToPixel(predicted.GetPixel(x, y)))
                return false;
    return true;
}

std::optional<QRgb> PictureColour(const QImage& area) {
    std::map<QRgb, int> counts;
    int points = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (const QRgb p = area.pixel(x, y); p != Face) {
                ++counts[p];
                ++points;
            }
    const auto most = std::ranges::max_element(
        counts, [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == counts.end() || most->second < 20 || most->second < points * 0.95)
        return std::nullopt;
    return most->first;
}

std::string Hex(QRgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFFu);
    return text;
}

void RealWindow::SetUp() {
    ASSERT_TRUE(server.Ready()) << server.Failure();
    log_path = testing::TempDir() + "zarvel-realwindow" + server.Display().substr(1) + ".log";
    // ctest runs tests headless; the program must use the X server.
    program = ChildProcess::Start(
        {ZARVEL_BINARY}, {{"DISPLAY", server.Display()}, {"QT_QPA_PLATFORM", "xcb"}}, log_path);
    ASSERT_TRUE(program.Started());
    const auto id = desktop.FindWindow("^" + std::string(Texts::WindowCaption) + "$", 15s);
    ASSERT_TRUE(id) << "no window appeared; see " << log_path;
    window_id = *id;
    const auto geometry = desktop.WindowGeometry(window_id);
    ASSERT_TRUE(geometry);
    origin = geometry->topLeft();
    tk::Window& window = model.form().Window;
    window.UserResize(geometry->width() + tk::FrameWidth, geometry->height() + tk::FrameHeight);
    ASSERT_EQ(window.ClientWidth(), geometry->width());
    ASSERT_EQ(window.ClientHeight(), geometry->height());

    // The fields that the start-up writes are committed, and the view fitted, by the
    // first ticks of the edit timer, about 100 ms into the message loop. Nothing on
    // the screen tells when that has happened, so the test gives it a generous second
    // before it touches anything.
    std::this_thread::sleep_for(1s);
    model.Settle();
    initial = Client();
    ASSERT_FALSE(initial.isNull()) << "no screenshot";
    // The layout the model predicts is the one on screen: the threshold field of row 1
    // is a black box where the model puts it.
    ASSERT_GT(BlackShare(Area(initial, form().Edit(1))), 0.6);
}

void RealWindow::TearDown() {
    if (program.Started()) {
        EXPECT_TRUE(program.Running()) << "the program has ended by itself; see " << log_path;
        // An exception that escapes a handler is shown in a message box titled with the
        // program's name.
        EXPECT_FALSE(desktop.WindowShown("^zarvel$")) << "the program shows an error";
    }
    // What the screen showed at the end helps more than any message.
    if (HasFailure() && program.Running()) {
        const std::string shot = log_path.substr(0, log_path.size() - 4) + ".png";
        if (Client().save(QString::fromStdString(shot)))
            std::cerr << "the window at the end: " << shot << "\n";
    }
    program.Stop();
    if (!HasFailure())
        std::filesystem::remove(log_path);
}

void RealWindow::ResizeWindow(int width, int height) {
    const int client_width = width - tk::FrameWidth, client_height = height - tk::FrameHeight;
    desktop.XDoTool(
        {"windowsize", window_id, std::to_string(client_width), std::to_string(client_height)});
    const auto deadline = Clock::now() + 3s;
    std::optional<QRect> geometry;
    while ((geometry = desktop.WindowGeometry(window_id)) &&
           geometry->size() != QSize(client_width, client_height) && Clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    ASSERT_TRUE(geometry && geometry->size() == QSize(client_width, client_height))
        << "the window was not resized";
    form().Window.UserResize(width, height);
    // The new size is known before the window has painted its new layout: wait until the
    // strip, which the layout redraws at its new height, is on the screen.
    const tk::PaintBox& strip = form().PaintBox2_Diap;
    ASSERT_TRUE(
        WaitForScreen([&](const QImage& c) { return Same(Area(c, strip), strip.Canvas()); }, 3s))
        << "the window did not show its new layout";
}

void RealWindow::FollowWindowSize() {
    const auto geometry = desktop.WindowGeometry(window_id);
    ASSERT_TRUE(geometry);
    ASSERT_EQ(geometry->topLeft(), origin) << "the window has moved";
    form().Window.UserResize(geometry->width() + tk::FrameWidth,
                             geometry->height() + tk::FrameHeight);
    // The model has fewer rows open than the window may have, so that it never needs to be
    // taller than the window is; any other difference would put its controls elsewhere.
    ASSERT_EQ(form().Window.ClientHeight(), geometry->height());
    ASSERT_EQ(form().Window.ClientWidth(), geometry->width());
}

QImage RealWindow::Client() {
    const QImage screen = desktop.Screenshot();
    if (screen.isNull())
        return {};
    return screen.copy(
        QRect(origin, QSize(form().Window.ClientWidth(), form().Window.ClientHeight())));
}

void RealWindow::Click(const tk::Control& control, int dx, int dy) {
    desktop.Click(origin.x() + control.Left() + (dx < 0 ? control.Width() / 2 : dx),
                  origin.y() + control.Top() + (dy < 0 ? control.Height() / 2 : dy));
}

bool RealWindow::WaitForScreen(const std::function<bool(const QImage&)>& done, milliseconds limit,
                               QImage* last) {
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const bool final_try = Clock::now() >= deadline;
        QImage client = Client();
        const bool ok = !client.isNull() && done(client);
        if (last)
            *last = std::move(client);
        if (ok)
            return true;
        if (final_try)
            return false;
        std::this_thread::sleep_for(20ms);
    }
}

bool RealWindow::WaitForDialogDrawn(QRect place, QImage& shot) {
    QImage previous;
    const auto deadline = Clock::now() + 3s;
    while (Clock::now() < deadline) {
        shot = desktop.Screenshot().copy(place);
        if (!shot.isNull() && shot == previous)
            return true;
        previous = shot;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

void RealWindow::AskForAHundredMillionPoints() {
    Click(form().Edit_Point);
    desktop.Keys("ctrl+a");
    desktop.Type("100000000");
    for (const char* text :
         {"1", "10", "100", "1000", "10000", "100000", "1000000", "10000000", "100000000"})
        form().Edit_Point.UserEdit(text);
}

void RealWindow::DevelopThePicture(tk::Color colour, int min_points) {
    form().Button1_Start.Click();
    ASSERT_TRUE(model.Clock.RunUntil([&] { return !form().Timer3.Enabled(); }));
    const tk::Raster& predicted = form().PaintBox1_list.Canvas();
    ASSERT_GE(Count(predicted, colour), min_points) << "the engine drew no picture";

    Click(form().Button1_Start);
    QImage last;
    const tk::Control& area = form().PaintBox1_list;
    const bool same = WaitForScreen(
        [&](const QImage& client) { return Same(Area(client, area), predicted); }, 10s, &last);
    EXPECT_TRUE(same) << "the picture on screen is not the engine's: "
                      << Compare(Area(last, area), predicted, colour);
}

std::optional<std::string> RealWindow::ReadClipboard(const std::string& target) {
    const auto deadline = Clock::now() + 3s;
    for (;;) {
        const ToolResult read = RunTool({"xclip", "-selection", "clipboard", "-t", target, "-o"},
                                        desktop.Environment(), 5s);
        if (read.Ok())
            return read.Output;
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(50ms);
    }
}

} // namespace rw
