// SPDX-License-Identifier: GPL-3.0-or-later
// Measures of pictures that fill a view of the default leaf, in the engine alone. `hold`
// develops a 100x zoom into the leaf's tip until the view holds 1000000 points, by the loop
// alone and with as many workers as the process has cores, and fails unless both give the same
// picture. `deep` develops 10^10 iterations of a view where almost nothing lands, with the
// workers, sampling the process's resident memory as it goes, and times its longest tick.
// `words` develops deep views drawn from their words, 10^3, 10^6 and 10^9 times into the leaf's
// tip, Heighway's dragon at (4,8; 1,6) and the spiral's centre (support/DeepViews.h), until
// each holds 10^8 points, beside a picture of 10^8 points of the table's fitted view, each by the
// loop alone and with as many workers as the process has cores, failing unless both ways give
// the same picture; then 10^8 points of the leaf at 10^9 with the workers, its memory sampled.
// Each prints name=value lines.
#include "../Resident.h"
#include "develop/Develop.h"
#include "engine/Collage.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/DeepViews.h"
#include "support/Developed.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The default drawing area, as the renderer's benchmark of a filled view has it.
constexpr int Width = 318, Height = 322;

// The default leaf's tip moved to the middle of its fitted view and zoomed `factor` times
// about it, the picture started in that view.
EngineState AtTheTip(double factor, int points, int chunk) {
    EngineState e;
    e.Scale = FitView(e, Width, Height);
    const PictureView fitted = ViewOf(e);
    const PlanePoint tip = ToCanvas(fitted, PlanePoint{2.6556, 9.9585});
    const PictureView zoomed = ZoomAt(PanBy(fitted, Width / 2.0 - tip.X, Height / 2.0 - tip.Y),
                                      {Width / 2.0, Height / 2.0}, factor);
    e.Scale = zoomed.Scale;
    e.OffsetX = zoomed.OffsetX;
    e.OffsetY = zoomed.OffsetY;
    e.FillsView = true;
    e.PointCount = points;
    e.ChunkSize = chunk;
    ResetPicture(e, 0);
    return e;
}

struct Filled : Developed {
    explicit Filled(const EngineState& start) : Developed(Fresh(start, Width, Height)) {}
    double Seconds = 0, LongestMs = 0;
    int Ticks = 0;
    std::vector<long> SamplesKiB{}; // one a tenth of a second
};

// Ticks until the picture is finished or holds `held` points; `sample` memory as it goes.
void Develop(Filled& f, ParallelDevelop& develop, int held, bool sample) {
    const auto begin = Clock::now();
    auto next_sample = begin;
    for (bool finished = false; !finished && f.Engine.PointsDone < held;) {
        const auto tick = Clock::now();
        finished = DevelopChunk(f.Engine, f.On(), &develop).Finished;
        const auto now = Clock::now();
        f.LongestMs =
            std::max(f.LongestMs, std::chrono::duration<double, std::milli>(now - tick).count());
        ++f.Ticks;
        if (sample && now >= next_sample) {
            f.SamplesKiB.push_back(ResidentKiB());
            next_sample += std::chrono::milliseconds(100);
        }
    }
    f.Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
}

// The promise of develop/Develop.h, held to the one comparator of the tests.
bool Same(const Filled& a, const Filled& b) {
    const std::string differences = Differences(a, b);
    if (!differences.empty())
        std::fprintf(stderr, "the pictures differ: %s\n", differences.c_str());
    return differences.empty();
}

// The chunks a start-up of 20 ms gives.
constexpr int Chunk = 1500000;

// 100x at the tip holds one point in about two thousand: a picture of 1000000 points would end
// at its iterations' limit with half of them. The measure is a user's picture of ten million
// points, stopped when the view holds one million.
int Hold() {
    constexpr int Held = 1000000;
    Filled serial(AtTheTip(100, 10 * Held, Chunk)), parallel(serial.Engine);
    ParallelDevelop loop_alone({.Workers = 0}), workers;
    Develop(serial, loop_alone, Held, false);
    Develop(parallel, workers, Held, false);
    const bool same = Same(serial, parallel);
    const ParallelDevelop::Tally& tally = workers.Counts();
    std::printf("serial_s=%.3f\nparallel_s=%.3f\nworkers=%d\niterated=%lld\nheld=%d\n"
                "serial_longest_ms=%.1f\nparallel_longest_ms=%.1f\ntaken=%lld\nredrawn=%lld\n"
                "drawn_here=%lld\nsame=%d\n",
                serial.Seconds, parallel.Seconds, workers.Config.Workers,
                (long long)parallel.Engine.PointsIterated, parallel.Engine.PointsDone,
                serial.LongestMs, parallel.LongestMs, tally.Taken, tally.Redrawn, tally.DrawnHere,
                int(same));
    return same ? 0 : 1;
}

// The resident memory's samples, in KiB, one after another.
std::string Sampled(const std::vector<long>& samples) {
    std::string text;
    for (long kib : samples) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(kib);
    }
    return text;
}

// 10^4 x at the tip, where one point in about a million and a half lands: a picture of ten
// million points iterates 10^10 times.
int Deep() {
    Filled deep(AtTheTip(1e4, 10000000, Chunk));
    ParallelDevelop workers;
    deep.SamplesKiB.push_back(ResidentKiB());
    Develop(deep, workers, deep.Engine.PointCount, true);
    const std::string samples = Sampled(deep.SamplesKiB);
    const auto [low, high] = std::minmax_element(deep.SamplesKiB.begin(), deep.SamplesKiB.end());
    std::printf("deep_s=%.3f\nworkers=%d\niterated=%lld\nheld=%d\nticks=%d\nlongest_tick_ms=%.1f\n"
                "rss_kib=%s\nrss_samples=%zu\nrss_min_kib=%ld\nrss_max_kib=%ld\ntaken=%lld\n"
                "drawn_here=%lld\n",
                deep.Seconds, workers.Config.Workers, (long long)deep.Engine.PointsIterated,
                deep.Engine.PointsDone, deep.Ticks, deep.LongestMs, samples.c_str(),
                deep.SamplesKiB.size(), *low, *high, workers.Counts().Taken,
                workers.Counts().DrawnHere);
    return 0;
}

// A table of DeepTables fitted to the drawing area, with `points` points: zoomed `factor` times
// into its point and filling that view, or, at a factor of 1, its fitted picture.
EngineState TablePicture(const DeepTable& t, double factor, int points) {
    EngineState e = FittedPicture(t, Width, Height);
    if (factor > 1) {
        const double fitted = e.Scale;
        e = DeepPicture(t, factor, Width, Height);
        e.FittedScale = fitted;
        e.FillsView = true;
    }
    e.PointCount = points;
    e.ChunkSize = Chunk;
    ResetPicture(e, 0);
    return e;
}

int Words() {
    constexpr int Points = 100000000;
    ParallelDevelop loop_alone({.Workers = 0}), workers;
    bool all_same = true;
    std::printf("workers=%d\n", workers.Config.Workers);
    const std::vector<DeepTable> tables = DeepTables();
    for (const DeepTable& t : tables) {
        for (const int exponent : {0, 3, 6, 9}) {
            const std::string name = t.Name + "_" + std::to_string(exponent);
            Filled serial(TablePicture(t, std::pow(10.0, exponent), Points)),
                parallel(serial.Engine);
            Develop(serial, loop_alone, Points, false);
            const ParallelDevelop::Tally before = workers.Counts();
            Develop(parallel, workers, Points, false);
            const ParallelDevelop::Tally& after = workers.Counts();
            all_same = Same(serial, parallel) && all_same;
            std::printf("%s_serial_s=%.4f\n%s_parallel_s=%.4f\n%s_held=%d\n%s_iterated=%lld\n"
                        "%s_longest_ms=%.1f\n%s_taken=%lld\n%s_drawn_here=%lld\n",
                        name.c_str(), serial.Seconds, name.c_str(), parallel.Seconds, name.c_str(),
                        parallel.Engine.PointsDone, name.c_str(),
                        (long long)parallel.Engine.PointsIterated, name.c_str(), parallel.LongestMs,
                        name.c_str(), after.Taken - before.Taken, name.c_str(),
                        after.DrawnHere - before.DrawnHere);
        }
    }
    // The memory of a deep view of the most points a picture may have.
    Filled deep(TablePicture(tables[0], 1e9, 100000000));
    deep.SamplesKiB.push_back(ResidentKiB());
    Develop(deep, workers, deep.Engine.PointCount, true);
    const auto [low, high] = std::minmax_element(deep.SamplesKiB.begin(), deep.SamplesKiB.end());
    std::printf("deep_s=%.3f\ndeep_held=%d\ndeep_iterated=%lld\ndeep_longest_ms=%.1f\n"
                "rss_kib=%s\nrss_samples=%zu\nrss_min_kib=%ld\nrss_max_kib=%ld\nsame=%d\n",
                deep.Seconds, deep.Engine.PointsDone, (long long)deep.Engine.PointsIterated,
                deep.LongestMs, Sampled(deep.SamplesKiB).c_str(), deep.SamplesKiB.size(), *low,
                *high, int(all_same));
    return all_same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "hold") == 0)
        return Hold();
    if (std::strcmp(mode, "deep") == 0)
        return Deep();
    if (std::strcmp(mode, "words") == 0)
        return Words();
    std::fprintf(stderr, "usage: %s hold|deep|words\n", argv[0]);
    return 2;
}
