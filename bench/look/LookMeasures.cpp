// SPDX-License-Identifier: GPL-3.0-or-later
// Measures of a picture's look on the default leaf in a 1920 x 1080 area, without the window.
// `quality` sets today's density shading beside the tone: the levels among the hit pixels and
// their entropy, the share clipped at full intensity, the noise against a picture of many more
// points, and the aliasing of the edges against a finely oversampled picture. `workers`
// develops pictures in several looks by the loop alone and with the workers, and fails unless
// both give the same picture. Each prints name=value lines.
#include "Measures.h"
#include "develop/Develop.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "support/Density.h"
#include "support/Developed.h"
#include "support/PixelDistance.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr tk::Color Point = tk::Green, Background = tk::SystemColor::ButtonFace;

EngineState FittedLeaf() {
    EngineState engine;
    engine.Scale = FitView(engine, Width, Height);
    ResetPicture(engine, 0);
    return engine;
}

// The leaf developed by today's shading and in a look, side by side, point after point from
// the same draws; each picture is shown whenever it reaches a count asked for.
struct Pictures {
    EngineState Shaded = FittedLeaf(), Toned = FittedLeaf();
    tk::Raster Scratch{Width, Height};
    HitCounts Counts;
    LookGrid Grid;
    Look Shown;
    int Done = 1;

    explicit Pictures(const Look& look) : Shown(look) {
        // The picture goes on as long as it is asked to.
        Toned.PointCount = std::numeric_limits<int>::max();
        Grid.TryReset(Width, Height, look.Smoothing, false, std::size_t(1) << 34);
    }

    void DevelopTo(int points) {
        RenderCountedPoints(Shaded, Done, points, Scratch, Scratch, Counts);
        Toned.ChunkSize = points - Done;
        DevelopChunk(Toned, {.Screen = Scratch, .Back = Scratch, .Shown = Shown, .Grid = &Grid});
        Done = points;
    }
    tk::Raster ShadedPicture() const {
        tk::Raster r(Width, Height);
        r.Fill(Background);
        ShadeByDensity(Counts, Point, Background, r);
        return r;
    }
    tk::Raster TonedPicture() const {
        tk::Raster r(Width, Height);
        r.Fill(Background);
        ShowLook(Grid, Shown, Point, Background, r, 0, Height);
        return r;
    }
};

struct Levels {
    std::size_t Distinct = 0;
    double Entropy = 0; // bits
    double Clipped = 0; // the share of hit pixels at full intensity
};

// `full`: the colour of a pixel at full intensity, the point colour in the shading and, toned,
// the point colour as the tone keeps it readable on the background.
Levels LevelsOf(const tk::Raster& picture, const HitCounts& hits, tk::Color full) {
    std::map<tk::Pixel, std::size_t> histogram;
    std::size_t lit = 0, clipped = 0;
    for (std::size_t i = 0; i < hits.Hits.size(); ++i) {
        if (hits.Hits[i] == 0)
            continue;
        ++lit;
        ++histogram[picture.Bits()[i]];
        clipped += picture.Bits()[i] == tk::ToPixel(full);
    }
    Levels levels{.Distinct = histogram.size(), .Clipped = double(clipped) / double(lit)};
    for (const auto& [pixel, count] : histogram) {
        const double p = double(count) / double(lit);
        levels.Entropy -= p * std::log2(p);
    }
    return levels;
}

// The edge pixels of a picture: those that differ from a neighbour by an eighth of the way
// from the background to the point colour, or more.
std::vector<bool> EdgesOf(const tk::Raster& reference) {
    const int step = PixelDistance(tk::ToPixel(Point), tk::ToPixel(Background)) / 8;
    std::vector<bool> edges(std::size_t(Width) * Height);
    for (int y = 1; y + 1 < Height; ++y) {
        for (int x = 1; x + 1 < Width; ++x) {
            const tk::Pixel* p = reference.Bits() + y * Width + x;
            const int most = std::max({PixelDistance(*p, p[-1]), PixelDistance(*p, p[1]),
                                       PixelDistance(*p, p[-Width]), PixelDistance(*p, p[Width])});
            edges[std::size_t(y) * Width + std::size_t(x)] = most >= step;
        }
    }
    return edges;
}

int Quality() {
    // Levels and clipping at 10000000 points; noise at 1000000 and 4000000 against 16000000.
    Pictures plain(Look{.Density = true});
    plain.DevelopTo(1000000);
    const tk::Raster shaded_1m = plain.ShadedPicture(), toned_1m = plain.TonedPicture();
    plain.DevelopTo(4000000);
    const tk::Raster shaded_4m = plain.ShadedPicture(), toned_4m = plain.TonedPicture();
    plain.DevelopTo(10000000);
    const Levels shaded_levels = LevelsOf(plain.ShadedPicture(), plain.Counts, Point);
    const Levels toned_levels = LevelsOf(plain.TonedPicture(), plain.Counts,
                                         TonedColour(Point, ToneSettings{}, Background, 1.0));
    plain.DevelopTo(16000000);
    const tk::Raster shaded_16m = plain.ShadedPicture(), toned_16m = plain.TonedPicture();
    const HitCounts& inside = plain.Counts;
    const auto in_attractor = [&](int i) { return inside.Hits[std::size_t(i)] != 0; };
    const double shaded_noise_1m = Psnr(shaded_1m, shaded_16m, in_attractor);
    const double shaded_noise_4m = Psnr(shaded_4m, shaded_16m, in_attractor);
    const double toned_noise_1m = Psnr(toned_1m, toned_16m, in_attractor);
    const double toned_noise_4m = Psnr(toned_4m, toned_16m, in_attractor);

    // Aliasing at 16000000 points: the edges of the 4x smoothed picture, and each picture
    // against it there.
    Pictures twice(Look{.Density = true, .Smoothing = 2});
    twice.DevelopTo(16000000);
    Pictures fourfold(Look{.Density = true, .Smoothing = 4});
    fourfold.DevelopTo(16000000);
    const tk::Raster reference = fourfold.TonedPicture();
    const std::vector<bool> edges = EdgesOf(reference);
    const auto on_edge = [&](int i) { return bool(edges[std::size_t(i)]); };
    const long edge_pixels = long(std::count(edges.begin(), edges.end(), true));

    std::printf("shaded_levels=%zu\ntoned_levels=%zu\n", shaded_levels.Distinct,
                toned_levels.Distinct);
    std::printf("shaded_entropy_bits=%.2f\ntoned_entropy_bits=%.2f\n", shaded_levels.Entropy,
                toned_levels.Entropy);
    std::printf("shaded_clipped_pct=%.2f\ntoned_clipped_pct=%.2f\n", 100 * shaded_levels.Clipped,
                100 * toned_levels.Clipped);
    std::printf("shaded_noise_psnr_db=%.2f\ntoned_noise_psnr_db=%.2f\n", shaded_noise_1m,
                toned_noise_1m);
    std::printf("shaded_noise_gain_db=%.2f\ntoned_noise_gain_db=%.2f\n",
                shaded_noise_4m - shaded_noise_1m, toned_noise_4m - toned_noise_1m);
    std::printf("edge_pixels=%ld\n", edge_pixels);
    std::printf("toned_edge_psnr_db=%.2f\n", Psnr(toned_16m, reference, on_edge));
    std::printf("smoothed_2x_edge_psnr_db=%.2f\n", Psnr(twice.TonedPicture(), reference, on_edge));
    std::printf("grid_bytes_4x=%zu\ngrid_bytes_4x_coloured=%zu\n",
                LookGridBytes({.Density = true, .Smoothing = 4}, Width, Height),
                LookGridBytes({.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 4},
                              Width, Height));
    return 0;
}

using Clock = std::chrono::steady_clock;

// One picture in a look, developed chunk by chunk as the ticks would; its time, and its
// longest chunk.
struct Timed : Developed {
    double Seconds = 0, LongestMs = 0;

    Timed(const Look& look, int points, int chunk, ParallelDevelop& develop)
        : Developed(Fresh(FittedLeaf(), Width, Height, look)) {
        Engine.PointCount = points;
        Engine.ChunkSize = chunk;
        const auto begin = Clock::now();
        for (bool finished = false; !finished;) {
            const auto tick = Clock::now();
            finished = DevelopChunk(Engine, On(), &develop).Finished;
            LongestMs = std::max(
                LongestMs, std::chrono::duration<double, std::milli>(Clock::now() - tick).count());
        }
        Seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    }

    // The promise of develop/Develop.h, held to the one comparator of the tests.
    bool Same(const Timed& other) const {
        const std::string differences = Differences(*this, other);
        if (!differences.empty())
            std::fprintf(stderr, "the pictures differ: %s\n", differences.c_str());
        return differences.empty();
    }
};

// 30000000 points in the chunks a start-up of 20 ms gives, in each look by the loop alone and
// with the workers.
int Workers() {
    struct Case {
        const char* Name;
        Look Shown;
    };
    const Case cases[] = {
        {"plain", {}},
        {"coloured", {.Colours = Colouring::ByMaps}},
        {"toned", {.Density = true}},
        {"coloured_toned", {.Colours = Colouring::ByMaps, .Density = true}},
        {"coloured_toned_2x", {.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2}},
    };
    bool all_same = true;
    for (const Case& c : cases) {
        ParallelDevelop loop_alone({.Workers = 0}), workers;
        const Timed serial(c.Shown, 30000000, 1500000, loop_alone);
        const Timed parallel(c.Shown, 30000000, 1500000, workers);
        const bool same = serial.Same(parallel);
        all_same = all_same && same;
        const ParallelDevelop::Tally& tally = workers.Counts();
        std::printf("%s_serial_s=%.3f\n%s_parallel_s=%.3f\n%s_serial_longest_ms=%.1f\n"
                    "%s_parallel_longest_ms=%.1f\n%s_taken=%lld\n%s_redrawn=%lld\n"
                    "%s_drawn_here=%lld\n%s_same=%d\n",
                    c.Name, serial.Seconds, c.Name, parallel.Seconds, c.Name, serial.LongestMs,
                    c.Name, parallel.LongestMs, c.Name, tally.Taken, c.Name, tally.Redrawn, c.Name,
                    tally.DrawnHere, c.Name, int(same));
    }
    std::printf("workers=%d\n", ParallelDevelop::DefaultWorkers());
    return all_same ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "quality") == 0)
        return Quality();
    if (std::strcmp(mode, "workers") == 0)
        return Workers();
    std::fprintf(stderr, "usage: %s quality|workers\n", argv[0]);
    return 2;
}
