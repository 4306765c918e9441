// SPDX-License-Identifier: GPL-3.0-or-later
// Measures of a toned picture's exposure and of the soft filter, in the engine alone. Each
// prints name=value lines.
// `lightness`: the leaf, the dragon, the spiral and the Koch snowflake, in the default drawing
// area and a maximised one, at 70000 and 10000000 points, in each colouring and every palette,
// toned by density with 2x smoothing: the median lightness (CIE L*) between hit pixels and the
// background on black and on the window's face, each in the look "Фон" gives (on black with the
// vibrancy black brings) and on black also in the face's tone, the share of hit pixels at full
// intensity, and the medians the same colours reach when every pixel is at full intensity; and for
// each palette how many of its cases meet each goal. `soft`: the noise of 1000000 points against
// 16000000 of the default leaf at 1920 x 1080, fitted and 100x into its tip, with the soft filter
// and without. `retone`: a whole area shown again from its counts at 1920 x 1080, with the filter
// and without, on the loop alone and in bands on the workers, and the longest band of rows a tick
// shows.
// `images DIR`: pictures of the four to DIR as PPM files.
// `readme DIR`: the README's pictures of the looks, as PPM files.
#include "Measures.h"
#include "develop/Develop.h"
#include "editing/Examples.h"
#include "engine/Exposure.h"
#include "engine/Look.h"
#include "engine/Palettes.h"
#include "engine/Picture.h"
#include "engine/Tone.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr tk::Color Face = tk::SystemColor::ButtonFace;

struct Example {
    const char* Name;
    ExampleId Id;
};
constexpr Example Examples[] = {{"leaf", ExampleId::Fern},
                                {"dragon", ExampleId::HeighwayDragon},
                                {"spiral", ExampleId::Spiral},
                                {"snowflake", ExampleId::KochSnowflake}};

struct Area {
    const char* Name;
    int Width, Height;
};
// The drawing area of the window as it opens, and of the window maximised on a screen of
// 1920 x 1080 (the layout's offsets from an outer size of 1920 x 1080).
constexpr Area Areas[] = {{"default", 318, 492}, {"maximised", 1680, 1027}};

// The example's maps as the engine's table (the leaf is its own default table), fitted to an
// area.
EngineState Fitted(ExampleId id, int width, int height) {
    EngineState e;
    if (id != ExampleId::Fern) {
        const std::span<const IfsMap> maps = ExampleMaps(id);
        double total = 0, below = 0;
        for (const IfsMap& m : maps)
            total += m.P;
        for (std::size_t r = 0; r < maps.size(); ++r) {
            const IfsMap& m = maps[r];
            below += m.P;
            e.Table[r] = {.Threshold = r + 1 == maps.size() ? 1.0 : below / total,
                          .Map = {.A = m.A, .B = m.B, .C = m.C, .D = m.D, .E = m.E, .F = m.F}};
        }
        e.RowCount = int(maps.size());
    }
    e.Scale = FitView(e, width, height);
    ResetPicture(e, 0);
    return e;
}

LookGrid GridOf(const EngineState& start, const Look& look, int width, int height, int points) {
    EngineState engine = start;
    LookGrid grid;
    grid.TryReset(width, height, look.Smoothing, CarriesColour(look), std::size_t(1) << 36);
    tk::Raster scratch(width, height);
    engine.PointCount = points;
    engine.ChunkSize = points;
    DevelopChunk(engine, {.Screen = scratch, .Back = scratch, .Shown = look, .Grid = &grid});
    return grid;
}

tk::Raster Shown(const LookGrid& grid, const Look& look, tk::Color background) {
    tk::Raster r(grid.Width, grid.Height);
    r.Fill(background);
    ShowLook(grid, look, tk::Green, background, r, 0, grid.Height);
    return r;
}

// The pixels one of whose cells was hit.
std::vector<bool> HitPixels(const LookGrid& grid) {
    std::vector<bool> hit(std::size_t(grid.Width) * std::size_t(grid.Height));
    for (int y = 0; y < grid.GridHeight(); ++y)
        for (int x = 0; x < grid.GridWidth(); ++x)
            if (grid.HitsOf(std::size_t(y) * std::size_t(grid.GridWidth()) + std::size_t(x)) != 0)
                hit[std::size_t(y / grid.Cells) * std::size_t(grid.Width) +
                    std::size_t(x / grid.Cells)] = true;
    return hit;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2),
                     values.end());
    return values[values.size() / 2];
}

// The median L* between hit pixels and the background: on black and on the face in the looks
// "Фон" gives, and on black in the face's look as it is.
struct Reading {
    double Black = 0, Face = 0, BlackAsOnFace = 0;
};
double MedianLightness(const LookGrid& grid, const Look& look, tk::Color background,
                       const std::vector<bool>& hit) {
    const tk::Raster shown = Shown(grid, look, background);
    const double under = Lightness(tk::ToPixel(background));
    std::vector<double> distances;
    for (std::size_t i = 0; i < hit.size(); ++i)
        if (hit[i])
            distances.push_back(std::abs(Lightness(shown.Bits()[i]) - under));
    return Median(distances);
}
Reading LightnessOf(const LookGrid& grid, const Look& look, const std::vector<bool>& hit) {
    return {.Black = MedianLightness(grid, WithBackground(look, tk::Black), tk::Black, hit),
            .Face = MedianLightness(grid, WithBackground(look, Face), Face, hit),
            .BlackAsOnFace = MedianLightness(grid, WithBackground(look, Face), tk::Black, hit)};
}

// The share of hit pixels at full intensity: those that twice the brightness leaves as they are,
// on black in the look black gives. (The colours are not the same on every background, which
// keeps them readable on each, so a pixel the same over black and white is no longer the mark.)
double ClippedShare(const LookGrid& grid, Look look, const std::vector<bool>& hit) {
    look = WithBackground(look, tk::Black);
    Look brighter = look;
    brighter.Tone.Brightness *= 2;
    const tk::Raster shown = Shown(grid, look, tk::Black), more = Shown(grid, brighter, tk::Black);
    std::size_t lit = 0, full = 0;
    for (std::size_t i = 0; i < hit.size(); ++i) {
        if (!hit[i])
            continue;
        ++lit;
        full += shown.Bits()[i] == more.Bits()[i];
    }
    return lit == 0 ? 0 : double(full) / double(lit);
}

// The goals: black at least 40 % of the range, the face at least 25 %, at most 5 % clipped.
constexpr double BlackGoal = 40, FaceGoal = 25, ClippedGoal = 5;

// Every case in every palette, a picture of one colour once (it takes no palette); and for
// each palette how many of its cases meet each goal.
int LightnessMeasures() {
    const char* colourings[] = {"single", "by_maps", "by_last_map"};
    for (std::size_t p = 0; p < Palettes().size(); ++p) {
        int cases = 0, black_met = 0, face_met = 0, clipped_met = 0;
        for (const Example& example : Examples) {
            for (const Area& area : Areas) {
                const EngineState start = Fitted(example.Id, area.Width, area.Height);
                for (const int points : {70000, 10000000}) {
                    for (int c = 0; c < 3; ++c) {
                        if (c == 0 && p != 0)
                            continue;
                        const Look look{.Colours = Colouring(c),
                                        .Palette = int(p),
                                        .Density = true,
                                        .Smoothing = 2};
                        const LookGrid grid = GridOf(start, look, area.Width, area.Height, points);
                        const std::vector<bool> hit = HitPixels(grid);
                        const Reading read = LightnessOf(grid, look, hit);
                        Look brightest = look;
                        brightest.Tone.Brightness = MostBrightness;
                        const Reading most = LightnessOf(grid, brightest, hit);
                        const double clipped = 100 * ClippedShare(grid, look, hit);
                        ++cases;
                        black_met += read.Black >= BlackGoal;
                        face_met += read.Face >= FaceGoal;
                        clipped_met += clipped <= ClippedGoal;
                        std::printf("%s_%s_%d_%s_%s: black_pct=%.1f face_pct=%.1f "
                                    "clipped_pct=%.2f ceiling_black_pct=%.1f "
                                    "ceiling_face_pct=%.1f black_face_tone_pct=%.1f "
                                    "density=%.4g\n",
                                    example.Name, area.Name, points, colourings[c],
                                    c == 0 ? "point" : std::string(Palettes()[p].Name).c_str(),
                                    read.Black, read.Face, clipped, most.Black, most.Face,
                                    read.BlackAsOnFace, ToneDensity(grid));
                        std::fflush(stdout);
                    }
                }
            }
        }
        std::printf("met_%zu: palette=%s cases=%d black=%d face=%d clipped=%d\n", p,
                    std::string(Palettes()[p].Name).c_str(), cases, black_met, face_met,
                    clipped_met);
        std::fflush(stdout);
    }
    return 0;
}

using Clock = std::chrono::steady_clock;
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

constexpr int Width = 1920, Height = 1080;

// The default leaf's tip, the fixed point of its second map, moved to the middle of its
// fitted view and zoomed 100 times about it; a picture there fills the view.
EngineState AtTheTip() {
    EngineState e;
    e.Scale = FitView(e, Width, Height);
    const PictureView fitted = ViewOf(e);
    const Coefficients& m = Row(e, 2).Map;
    // x = a x + b y + e, y = c x + d y + f.
    const double det = (1 - m.A) * (1 - m.D) - m.B * m.C;
    const PlanePoint fixed{((1 - m.D) * m.E + m.B * m.F) / det,
                           (m.C * m.E + (1 - m.A) * m.F) / det};
    const PlanePoint tip = ToCanvas(fitted, fixed);
    const PictureView zoomed = ZoomAt(PanBy(fitted, Width / 2.0 - tip.X, Height / 2.0 - tip.Y),
                                      {Width / 2.0, Height / 2.0}, 100);
    e.Scale = zoomed.Scale;
    e.OffsetX = zoomed.OffsetX;
    e.OffsetY = zoomed.OffsetY;
    e.FillsView = true;
    ResetPicture(e, 0);
    return e;
}

// A picture developed with the workers until it holds `points`, in one colour, toned and
// unsmoothed as the tone's noise measure has it.
struct Developing {
    EngineState Engine;
    LookGrid Grid;
    tk::Raster Scratch{Width, Height};
    ParallelDevelop Workers;
    Look Counted{.Density = true};

    explicit Developing(EngineState start) : Engine(start) {
        Grid.TryReset(Width, Height, 1, false, std::size_t(1) << 34);
        Engine.ChunkSize = 1500000;
        // A filled view stops at its iterations' limit: ten times as many points as it keeps.
        Engine.PointCount = Engine.FillsView ? 160000000 : 16000000;
    }
    void DevelopTo(int points) {
        for (bool finished = false; !finished && Engine.PointsDone < points;) {
            // A filled view's chunk is the points it iterates; it holds a point in thousands,
            // and passes `points` by a few at most.
            if (!Engine.FillsView)
                Engine.ChunkSize = std::min(1500000, points - Engine.PointsDone);
            finished =
                DevelopChunk(Engine,
                             {.Screen = Scratch, .Back = Scratch, .Shown = Counted, .Grid = &Grid},
                             &Workers)
                    .Finished;
        }
    }
};

struct SoftCase {
    const char* Name;
    double Softness, Falloff;
};
constexpr SoftCase SoftCases[] = {{"off", 0, 0.5},          {"soft_3_f025", 3, 0.25},
                                  {"soft_4_f025", 4, 0.25}, {"soft_5_f025", 5, 0.25},
                                  {"soft_4_f035", 4, 0.35}, {"soft_6_f035", 6, 0.35},
                                  {"soft_6_f05", 6, 0.5},   {"soft_8_f05", 8, 0.5}};

void NoiseAt(const char* where, EngineState start) {
    Developing picture(start);
    const auto begin = Clock::now();
    picture.DevelopTo(1000000);
    std::vector<tk::Raster> few;
    for (const SoftCase& c : SoftCases) {
        Look look = picture.Counted;
        look.Tone.Softness = c.Softness;
        look.Tone.Falloff = c.Falloff;
        few.push_back(Shown(picture.Grid, look, Face));
    }
    const int held_few = picture.Engine.PointsDone;
    picture.DevelopTo(16000000);
    const int held_many = picture.Engine.PointsDone;
    const tk::Raster plain_many = Shown(picture.Grid, picture.Counted, Face);
    const std::vector<bool> hit = HitPixels(picture.Grid);
    const auto in_attractor = [&](int i) { return bool(hit[std::size_t(i)]); };
    std::printf("%s_points=%d\n%s_reference_points=%d\n%s_develop_s=%.1f\n", where, held_few, where,
                held_many, where, MsSince(begin) / 1000);
    double plain = 0;
    for (std::size_t i = 0; i < std::size(SoftCases); ++i) {
        Look look = picture.Counted;
        look.Tone.Softness = SoftCases[i].Softness;
        look.Tone.Falloff = SoftCases[i].Falloff;
        // Against the same look of the points of the reference, and against the reference
        // unfiltered, the filter's own blur counted as noise.
        const double own = Psnr(few[i], Shown(picture.Grid, look, Face), in_attractor);
        const double against_plain = Psnr(few[i], plain_many, in_attractor);
        if (i == 0)
            plain = own;
        std::printf("%s_%s_psnr_db=%.2f\n%s_%s_gain_db=%.2f\n%s_%s_against_unfiltered_db=%.2f\n",
                    where, SoftCases[i].Name, own, where, SoftCases[i].Name, own - plain, where,
                    SoftCases[i].Name, against_plain);
    }
    std::fflush(stdout);
}

int SoftMeasures() {
    EngineState fitted;
    fitted.Scale = FitView(fitted, Width, Height);
    ResetPicture(fitted, 0);
    NoiseAt("fit", fitted);
    NoiseAt("tip", AtTheTip());
    return 0;
}

// The whole area shown again, the fastest of a few, and the longest band of rows the window
// shows in a tick (as many rows as hold 3000000 cells at their cells a pixel).
int RetoneMeasures() {
    struct Case {
        const char* Name;
        Look Shown;
    };
    std::vector<Case> cases;
    for (const int k : {1, 2, 4})
        for (const double softness : {0.0, 2.0, 4.0, 8.0}) {
            Look look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = k};
            look.Tone.Softness = softness;
            cases.push_back({.Name = "", .Shown = look});
        }
    ParallelDevelop workers;
    for (const int points : {1000000, 10000000}) {
        for (int k : {1, 2, 4}) {
            EngineState start;
            start.Scale = FitView(start, Width, Height);
            ResetPicture(start, 0);
            const Look counted{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = k};
            const LookGrid grid = GridOf(start, counted, Width, Height, points);
            tk::Raster raster(Width, Height);
            for (const Case& c : cases) {
                if (c.Shown.Smoothing != k)
                    continue;
                double whole = 1e9, on_workers = 1e9;
                for (int run = 0; run < 3; ++run) {
                    const auto t = Clock::now();
                    ShowLook(grid, c.Shown, tk::Green, Face, raster, 0, Height);
                    whole = std::min(whole, MsSince(t));
                    const auto u = Clock::now();
                    ShowGrid(grid, c.Shown, tk::Green, raster, 0, Height, &workers);
                    on_workers = std::min(on_workers, MsSince(u));
                }
                // The window's bands, and bands of a quarter of their cells.
                const int band =
                    std::clamp(int(3000000LL / (std::int64_t(grid.GridWidth()) * k)), 1, Height);
                const auto longest = [&](int rows) {
                    double most = 0;
                    for (int from = 0; from < Height; from += rows) {
                        const auto t = Clock::now();
                        ShowLook(grid, c.Shown, tk::Green, Face, raster, from, from + rows);
                        most = std::max(most, MsSince(t));
                    }
                    return most;
                };
                const int quarter = std::max(1, band / 4);
                std::printf(
                    "retone_%dpoints_%dx_soft%.0f_ms=%.1f on_%d_workers_ms=%.1f band_rows=%d "
                    "longest_band_ms=%.1f quarter_band_rows=%d longest_quarter_band_ms=%.1f "
                    "density=%.4g\n",
                    points, k, c.Shown.Tone.Softness, whole, workers.Config.Workers, on_workers,
                    band, longest(band), quarter, longest(quarter), ToneDensity(grid));
                std::fflush(stdout);
            }
        }
    }
    return 0;
}

void WritePpm(const tk::Raster& r, const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fprintf(f, "P6\n%d %d\n255\n", r.Width(), r.Height());
    std::vector<unsigned char> row(std::size_t(r.Width()) * 3);
    for (int y = 0; y < r.Height(); ++y) {
        for (int x = 0; x < r.Width(); ++x) {
            const tk::Pixel p = r.Bits()[std::size_t(y) * std::size_t(r.Width()) + std::size_t(x)];
            row[std::size_t(x) * 3] = (p >> 16) & 0xff;
            row[std::size_t(x) * 3 + 1] = (p >> 8) & 0xff;
            row[std::size_t(x) * 3 + 2] = p & 0xff;
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    std::fclose(f);
}

int Images(const std::string& folder, int width, int height) {
    for (const Example& example : Examples) {
        const EngineState start = Fitted(example.Id, width, height);
        for (const int points : {70000, 10000000}) {
            const Look counted{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2};
            const LookGrid grid = GridOf(start, counted, width, height, points);
            for (const auto& [softness, falloff] :
                 {std::pair{0.0, 0.5}, std::pair{4.0, 0.25}, std::pair{4.0, 0.35}}) {
                Look look = counted;
                look.Tone.Softness = softness;
                look.Tone.Falloff = falloff;
                for (const auto& [name, background] :
                     {std::pair{"face", Face}, std::pair{"black", tk::Black}})
                    WritePpm(Shown(grid, look, background),
                             folder + "/" + example.Name + "_" + std::to_string(points) + "_soft" +
                                 std::to_string(int(softness)) + "_f" +
                                 std::to_string(int(falloff * 100)) + "_" + name + ".ppm");
            }
        }
    }
    return 0;
}

} // namespace

// The README's pictures of the looks: the leaf "По отображениям" in plasma, Heighway's dragon
// "По последнему отображению" in turbo at "Яркость" 15,8, the spiral "По отображениям" in magma
// smoothed 3x, each with "Плотность", at 70 000 and 10 000 000 points, on the face and on black
// in the look each background gives, as PPM files to DIR.
int ReadmeImages(const std::string& folder, int width, int height) {
    struct Shot {
        const char* Name;
        ExampleId Id;
        Look Counted;
    };
    const Shot shots[] = {
        {"leaf",
         ExampleId::Fern,
         {.Colours = Colouring::ByMaps, .Palette = 3, .Density = true, .Smoothing = 2}},
        {"dragon",
         ExampleId::HeighwayDragon,
         {.Colours = Colouring::ByLastMap,
          .Palette = 4,
          .Density = true,
          .Tone = {.Brightness = 15.8},
          .Smoothing = 2}},
        {"spiral",
         ExampleId::Spiral,
         {.Colours = Colouring::ByMaps, .Palette = 1, .Density = true, .Smoothing = 3}},
    };
    for (const Shot& shot : shots) {
        // Fitted to the bounds of a first picture, as "Вписать" fits one: the first fit's trial
        // leaves some of these examples off-centre.
        EngineState start = Fitted(shot.Id, width, height);
        {
            EngineState first = start;
            tk::Raster scratch(width, height);
            first.ChunkSize = first.PointCount = 70000;
            DevelopChunk(first, {.Screen = scratch, .Back = scratch});
            start.MinX = first.MinX, start.MaxX = first.MaxX;
            start.MinY = first.MinY, start.MaxY = first.MaxY;
            RefitView(start, width, height);
            ResetPicture(start, 0);
        }
        for (const int points : {70000, 10000000}) {
            const LookGrid grid = GridOf(start, shot.Counted, width, height, points);
            for (const auto& [name, background] :
                 {std::pair{"face", Face}, std::pair{"black", tk::Black}})
                WritePpm(Shown(grid, WithBackground(shot.Counted, background), background),
                         folder + "/" + shot.Name + "_" + std::to_string(points) + "_" + name +
                             ".ppm");
        }
    }
    return 0;
}

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (std::strcmp(mode, "lightness") == 0)
        return LightnessMeasures();
    if (std::strcmp(mode, "soft") == 0)
        return SoftMeasures();
    if (std::strcmp(mode, "retone") == 0)
        return RetoneMeasures();
    if (std::strcmp(mode, "readme") == 0 && argc > 2)
        return ReadmeImages(argv[2], 320, 320);
    if (std::strcmp(mode, "images") == 0 && argc > 2)
        return Images(argv[2], argc > 4 ? std::atoi(argv[3]) : 318,
                      argc > 4 ? std::atoi(argv[4]) : 492);
    std::fprintf(stderr, "usage: %s lightness|soft|retone|images DIR [WIDTH HEIGHT]|readme DIR\n",
                 argv[0]);
    return 2;
}
