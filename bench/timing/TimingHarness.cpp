// SPDX-License-Identifier: GPL-3.0-or-later
// Times the real program on the offscreen platform, one measurement a process, so that
// every start-up is a first one: `startup`, `empty` (an empty Qt window, for comparison)
// and `develop` (a picture of 100000000 points with real timers; `develop serial` keeps it on
// the renderer's loop alone). `engine` develops the same picture in the engine alone, without
// the window, by the loop alone and with the workers, and `threshold` shows from which chunk
// and picture sizes on the workers gain. Prints key=value lines.
// `paste` times Ctrl+V with the 8K copy on the clipboard.
// `place` prints where the continuous-run button lies after the first layout, in the
// window's client coordinates, for scripts that click it in the real window.
#include "../Resident.h"
#include "develop/Develop.h"
#include "editing/TableText.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "qt/Program.h"
#include "qt/QtClipboard.h"
#include "support/Developed.h"
#include "toolkit/Clock.h"
#include "toolkit/ColorDialog.h"
#include "toolkit/ManualClock.h"
#include "toolkit/Platform.h"
#include "toolkit/SliderDialog.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Processor time of the whole process, all its threads, in milliseconds.
double ProcessorMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

// Runs the event loop for `ms` milliseconds.
void Spin(int ms) {
    QTimer::singleShot(ms, [] { QApplication::quit(); });
    QApplication::exec();
}

int Startup(Clock::time_point start, int argc, char** argv) {
    tk::SystemClock clock;
    QApplication application(argc, argv);
    qtb::Program program(clock); // ends with the first layout
    const double first_layout = MsSince(start);
    program.Show();
    const double shown = MsSince(start);
    std::printf("startup_ms=%.3f\nshown_ms=%.3f\nchunk_size=%d\n", first_layout, shown,
                program.App().Engine.ChunkSize);
    return 0;
}

int Empty(Clock::time_point start, int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(550, 348);
    window.show();
    std::printf("startup_ms=%.3f\n", MsSince(start));
    return 0;
}

int Develop(int argc, char** argv, bool serial) {
    tk::SystemClock clock;
    QApplication application(argc, argv);
    qtb::Program program(clock);
    program.Show();
    App& app = program.App();
    if (serial)
        app.Parallel.Config.Workers = 0;
    Spin(300); // the start-up commits
    app.Form.Edit_Point.UserEdit("100000000");
    Spin(50);
    const long idle_kib = ResidentKiB();

    // Every tick of the renderer, timed.
    double longest_tick = 0;
    long ticks = 0;
    app.Form.Timer3.OnTimer = [&] {
        const auto tick_start = Clock::now();
        Timer3Timer(app);
        longest_tick = std::max(longest_tick, MsSince(tick_start));
        ++ticks;
    };
    long peak_kib = idle_kib;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        peak_kib = std::max(peak_kib, ResidentKiB());
        if (!app.Picture.InProgress())
            QApplication::quit();
    });

    const auto start = Clock::now();
    app.Form.Button1_Start.Click();
    watch.start();
    QApplication::exec();
    const double seconds = MsSince(start) / 1000.0;
    // The window at rest after the picture: its workers must sleep, not spin.
    watch.stop();
    const double busy_before = ProcessorMs();
    constexpr int RestMs = 2000;
    Spin(RestMs);
    const double rest_share = (ProcessorMs() - busy_before) * 100.0 / RestMs;
    const ParallelDevelop::Tally& tally = app.Parallel.Counts();
    std::printf("develop_s=%.3f\nlongest_tick_ms=%.3f\nticks=%ld\nchunk_size=%d\n"
                "idle_kib=%ld\npeak_kib=%ld\npoints=%d\ntaken=%lld\nredrawn=%lld\n"
                "drawn_here=%lld\nrest_share_pct=%.3f\n",
                seconds, longest_tick, ticks, app.Engine.ChunkSize, idle_kib, peak_kib,
                app.Form.CGauge1.Progress(), tally.Taken, tally.Redrawn, tally.DrawnHere,
                rest_share);
    return 0;
}

// The default drawing area, in which the engine alone develops.
constexpr int AreaWidth = 318, AreaHeight = 492;

// One picture of the default leaf developed chunk by chunk in the engine alone, as the ticks
// would without the window.
struct EnginePicture : Developed {
    double Seconds = 0;
    double ProcessorSeconds = 0; // of every thread of the process

    EnginePicture(int points, int chunk) : Developed(Fresh(EngineState{}, AreaWidth, AreaHeight)) {
        Engine.Scale = FitView(Engine, AreaWidth, AreaHeight);
        Engine.PointCount = points;
        Engine.ChunkSize = chunk;
    }

    void Develop(ParallelDevelop& develop) {
        const double busy_before = ProcessorMs();
        const auto begin = Clock::now();
        ResetPicture(Engine, 0);
        while (!DevelopChunk(Engine, On(), &develop).Finished) {
        }
        Seconds = MsSince(begin) / 1000.0;
        ProcessorSeconds = (ProcessorMs() - busy_before) / 1000.0;
    }
};

// 100000000 points in the chunks a start-up of 20 ms gives, as on the machine this was written
// on: the loop alone, then with the workers. Both develop the same picture from the same
// generator, and must leave the same pixels.
int Engine() {
    EnginePicture serial(100000000, 1500000), parallel(100000000, 1500000);
    ParallelDevelop loop_alone({.Workers = 0}), workers;
    serial.Develop(loop_alone);
    parallel.Develop(workers);
    // The promise of develop/Develop.h, held to the one comparator of the tests.
    const std::string differences = Differences(serial, parallel);
    if (!differences.empty())
        std::fprintf(stderr, "the pictures differ: %s\n", differences.c_str());
    const bool same = differences.empty();
    const ParallelDevelop::Tally& tally = workers.Counts();
    std::printf("serial_s=%.3f\nparallel_s=%.3f\nserial_cpu_s=%.3f\nparallel_cpu_s=%.3f\n"
                "cores=%u\nworkers=%d\ntaken=%lld\n"
                "redrawn=%lld\ndrawn_here=%lld\nsame_picture=%d\n",
                serial.Seconds, parallel.Seconds, serial.ProcessorSeconds,
                parallel.ProcessorSeconds, std::thread::hardware_concurrency(),
                workers.Config.Workers, tally.Taken, tally.Redrawn, tally.DrawnHere, int(same));
    return same ? 0 : 1;
}

// Where the workers start to gain, for the thresholds of ParallelDevelop::Settings: pictures
// of twenty chunks of each size, and pictures of a single chunk, each cut into one stretch a
// worker and developed by the loop alone and with the workers. The best of five of each, in
// nanoseconds a point.
int Threshold() {
    auto best = [](int points, int chunk, ParallelDevelop::Settings settings) {
        double seconds = 1e9;
        // One set of workers for all five, as the window keeps its own.
        ParallelDevelop develop(settings);
        for (int i = 0; i < 5; ++i) {
            EnginePicture picture(points, chunk);
            picture.Develop(develop);
            seconds = std::min(seconds, picture.Seconds);
        }
        return seconds * 1e9 / points;
    };
    auto line = [&](int points, int chunk) {
        const int workers = ParallelDevelop::DefaultWorkers();
        const double serial = best(points, chunk, {.Workers = 0});
        const double parallel = best(points, chunk,
                                     {.Workers = workers,
                                      .LeastStretch = std::min(points - 1, chunk) / workers,
                                      .LeastPicture = 0});
        std::printf("points=%d chunk=%d serial_ns=%.2f parallel_ns=%.2f speedup=%.2f\n", points,
                    chunk, serial, parallel, serial / parallel);
    };
    for (int chunk : {30000, 60000, 120000, 250000, 500000, 1000000})
        line(20 * chunk, chunk);
    for (int points : {25000, 50000, 100000, 200000, 400000, 800000})
        line(points, 1500000);
    return 0;
}

// A program on the real clock and clipboard with a window of its own that no desktop sizes:
// its drawing area an eighth of 7680 x 4320, the default leaf developed in it.
struct EighthOf8K {
    tk::SystemClock Clock;
    tk::ManualClock Timers;
    tk::ScriptedColorDialogs Dialogs;
    tk::ScriptedSliderDialogs SliderDialogs;
    qtb::QtClipboard Clipboard;
    tk::Platform Platform{Clock, Timers, Dialogs, SliderDialogs, Clipboard};
    App Program{Platform};

    explicit EighthOf8K(bool shaded) {
        Program.Form.Window.Show();
        const tk::PaintBox& area = Program.Form.PaintBox1_list;
        for (int i = 0; i < 3; ++i)
            Program.Form.Window.UserResize(Program.Form.Window.Width() + 960 - area.Width(),
                                           Program.Form.Window.Height() + 540 - area.Height());
        if (shaded)
            ToggleDensity(Program);
        Program.Form.Button1_Start.Click();
        while (Program.Picture.InProgress())
            Timer3Timer(Program);
    }
};

// The 8K copy of the default leaf: "Копировать крупно → 8×" until the PNG is on the desktop's
// clipboard. The edit timer's ticks, which develop the copy, are run one after another and
// each is timed. `bigcopy shaded` copies a picture shaded by density, which counts every
// pixel's hits too.
int BigCopy(int argc, char** argv, bool shaded) {
    QApplication application(argc, argv);
    EighthOf8K p(shaded);
    App& app = p.Program;
    const tk::PaintBox& area = app.Form.PaintBox1_list;
    const long idle_kib = ResidentKiB();

    double longest_tick = 0;
    long peak_kib = idle_kib;
    const auto start = Clock::now();
    StartBigCopy(app, 8);
    const int points = app.BigCopy.Picture.Engine.PointCount;
    while (app.BigCopy.Factor != 0) {
        const auto tick_start = Clock::now();
        Timer2Timer(app);
        longest_tick = std::max(longest_tick, MsSince(tick_start));
        peak_kib = std::max(peak_kib, ResidentKiB());
        QApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double seconds = MsSince(start) / 1000.0;
    std::printf("bigcopy_s=%.3f\nlongest_tick_ms=%.3f\nwidth=%d\nheight=%d\npoints=%d\n"
                "idle_kib=%ld\npeak_kib=%ld\nafter_kib=%ld\n",
                seconds, longest_tick, area.Width() * 8, area.Height() * 8, points, idle_kib,
                peak_kib, ResidentKiB());
    return 0;
}

// Ctrl+V with the 8K copy on the desktop's clipboard: its table text beside its PNG, then the
// PNG alone, whose table is read from inside it. Each figure is the median of 21 pastes, from
// the key to the handler's return, the table varied before each so that the paste writes it;
// the paste's edits are committed between them, untimed. For scale, what decoding the PNG's
// pixels costs, which a paste does not do.
int Paste(int argc, char** argv) {
    QApplication application(argc, argv);
    EighthOf8K p(false);
    App& app = p.Program;
    StartBigCopy(app, 8);
    while (app.BigCopy.Factor != 0) {
        Timer2Timer(app);
        QApplication::processEvents();
    }
    const auto settle = [&] {
        while (!app.Queue.Empty())
            Timer2Timer(app);
    };
    const std::optional<std::string> table = p.Clipboard.Text();
    // Every paste must bring the copied table back over a varied one.
    bool took_table = true;
    const auto median_paste = [&] {
        std::vector<double> times;
        for (int i = 0; i < 21; ++i) {
            app.Form.Button_variant.Click();
            settle();
            took_table = took_table && FormatTableText(app.Engine) != table;
            const auto start = Clock::now();
            app.Form.Window.PressChord(Keys::Paste);
            times.push_back(MsSince(start));
            settle();
            took_table = took_table && FormatTableText(app.Engine) == table;
        }
        std::ranges::sort(times);
        return times[times.size() / 2];
    };
    const double beside_text = median_paste();
    const QByteArray png = QGuiApplication::clipboard()->mimeData()->data("image/png");
    auto* alone = new QMimeData;
    alone->setData("image/png", png);
    QGuiApplication::clipboard()->setMimeData(alone);
    const double png_alone = median_paste();
    const auto start = Clock::now();
    const QImage decoded = QImage::fromData(png, "PNG");
    const double decode = MsSince(start);
    std::printf("paste_ms=%.3f\npng_alone_paste_ms=%.3f\ndecode_ms=%.3f\npng_kib=%lld\n"
                "width=%d\nheight=%d\ntook_table=%d\n",
                beside_text, png_alone, decode, static_cast<long long>(png.size() / 1024),
                decoded.width(), decoded.height(), int(took_table));
    return took_table ? 0 : 1;
}

int Place(int argc, char** argv) {
    tk::SystemClock clock;
    QApplication application(argc, argv);
    qtb::Program program(clock);
    const tk::Control& button = program.App().Form.Button_povtor;
    std::printf("continuous_x=%d\ncontinuous_y=%d\n", button.Left() + button.Width() / 2,
                button.Top() + button.Height() / 2);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const auto start = Clock::now();
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "startup") == 0)
        return Startup(start, argc, argv);
    if (std::strcmp(mode, "empty") == 0)
        return Empty(start, argc, argv);
    if (std::strcmp(mode, "develop") == 0)
        return Develop(argc, argv, argc > 2 && std::strcmp(argv[2], "serial") == 0);
    if (std::strcmp(mode, "engine") == 0)
        return Engine();
    if (std::strcmp(mode, "threshold") == 0)
        return Threshold();
    if (std::strcmp(mode, "place") == 0)
        return Place(argc, argv);
    if (std::strcmp(mode, "bigcopy") == 0)
        return BigCopy(argc, argv, argc > 2 && std::strcmp(argv[2], "shaded") == 0);
    if (std::strcmp(mode, "paste") == 0)
        return Paste(argc, argv);
    std::fprintf(stderr,
                 "usage: %s startup|empty|develop [serial]|engine|threshold|place|bigcopy "
                 "[shaded]|paste\n",
                 argv[0]);
    return 2;
}
