// SPDX-License-Identifier: GPL-3.0-or-later
#include "develop/RenderLoop.h"
#include "engine/Exposure.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Palettes.h"
#include "engine/Tone.h"
#include "engine/ViewFit.h"
#include "support/Density.h"
#include "support/Developed.h"
#include "support/Looks.h"
#include "support/PixelDistance.h"
#include "support/PlainRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int W = 160, H = 120;

// A look's points by the plain rules, one after another: the draw, the first row whose
// threshold is above it, the colour coordinate of a coloured look moved toward that row's
// place (left where it is when no row is), the step, the pixel, and the cell of a grid `cells`
// times finer, which is the truncation of the unrounded pixel coordinate times `cells`. A point
// whose axis keeps the previous point's pixel leaves no mark. The points are counted as done, as
// each chunk of the picture counts them.
struct Model {
    EngineState Engine;
    Look Shown;
    tk::Raster Screen{W, H};
    LookGrid Grid;

    Model(const EngineState& start, const Look& look) : Engine(start), Shown(look) {
        Grid.TryReset(W, H, look.Smoothing, look.Colours != Colouring::Single, 1u << 30);
    }

    // What the model drew, as a route leaves it: each pixel on the screen and in the back buffer.
    Developed Picture() && {
        tk::Raster back = Screen;
        return {.Engine = Engine,
                .Screen = std::move(Screen),
                .Back = std::move(back),
                .Shown = Shown,
                .Grid = std::move(Grid)};
    }

    void Run(int from, int to) {
        EngineState& e = Engine;
        const double speed = Shown.Colours == Colouring::ByLastMap ? 1.0 : 0.5;
        const int k = Shown.Smoothing;
        const Palette& palette = Palettes()[std::size_t(Shown.Palette)];
        for (int n = from; n < to; ++n) {
            const double u = UniformDraw(e.Generator);
            for (int r = 0; r < MaxRows; ++r) {
                if (u < e.Table[std::size_t(r)].Threshold && Shown.Colours != Colouring::Single) {
                    const double place = e.RowCount == 1       ? 0.0
                                         : r + 1 >= e.RowCount ? 1.0
                                                               : r / (e.RowCount - 1.0);
                    e.ColourCoordinate = speed * place + (1 - speed) * e.ColourCoordinate;
                    break;
                }
            }
            SelectRow(e, u);
            StepPoint(e, e.CurX, e.CurY);
            const double sx = (e.CurX + e.OffsetX) * e.Scale;
            const double sy = (e.OffsetY - e.CurY) * e.Scale;
            const bool in_x = sx > 0 && sx<32767, in_y = sy> 0 && sy < 32767;
            if (in_x)
                e.LastPixelX = int(sx);
            if (in_y)
                e.LastPixelY = int(sy);
            e.MinX = std::min(e.MinX, e.CurX);
            e.MaxX = std::max(e.MaxX, e.CurX);
            e.MinY = std::min(e.MinY, e.CurY);
            e.MaxY = std::max(e.MaxY, e.CurY);
            const double scaled = e.ColourCoordinate * 256;
            const int entry = scaled >= 255 ? 255 : scaled > 0 ? int(scaled) : 0;
            const tk::Color colour = palette.Entries[std::size_t(entry)];
            if (NeedsGrid(Shown))
                ++Grid.Points;
            if (!in_x || !in_y)
                continue;
            if (!NeedsGrid(Shown)) {
                Screen.SetPixel(e.LastPixelX, e.LastPixelY,
                                Shown.Colours == Colouring::Single ? e.PointColor : colour);
                continue;
            }
            const int cx = int(sx * k), cy = int(sy * k);
            if (cx < 0 || cy < 0 || cx >= W * k || cy >= H * k)
                continue;
            const std::size_t cell = std::size_t(cy) * std::size_t(W * k) + std::size_t(cx);
            LookSums sums = Grid.SumsOf(cell);
            if (Grid.Coloured) {
                sums.Red += std::uint64_t(tk::RedOf(colour));
                sums.Green += std::uint64_t(tk::GreenOf(colour));
                sums.Blue += std::uint64_t(tk::BlueOf(colour));
            }
            Grid.Set(cell, Grid.HitsOf(cell) + 1, sums);
        }
        e.PointsDone = to;
    }
};

struct Table {
    std::string Name;
    EngineState Start;
};

std::vector<Table> Tables() {
    EngineState fitted;
    fitted.Scale = FitView(fitted, W, H);
    EngineState out_of_order = fitted;
    Row(out_of_order, 2).Threshold = 0.95;
    EngineState no_row_above = fitted;
    for (TransformRow& row : no_row_above.Table)
        row.Threshold = 0.5;
    EngineState beyond_the_rows = fitted; // rows 5 .. 10 selected, past the table's four
    Row(beyond_the_rows, 4).Threshold = 0.6;
    EngineState off_the_area;
    off_the_area.Scale = 400;
    off_the_area.OffsetX = -1;
    off_the_area.OffsetY = 5;
    ComputeOverflowLimit(off_the_area);
    // The left half of the leaf maps below pixel 0, and so does its upper half: those points
    // keep the previous point's column or row, inside the area.
    EngineState across_the_edges;
    across_the_edges.Scale = 25;
    across_the_edges.OffsetY = 5;
    ComputeOverflowLimit(across_the_edges);
    EngineState one_row = fitted;
    one_row.RowCount = 1;
    return {{"fitted default", fitted},
            {"out-of-order thresholds", out_of_order},
            {"no threshold above some draws", no_row_above},
            {"rows beyond the table", beyond_the_rows},
            {"points off the area", off_the_area},
            {"points across the area's edges", across_the_edges},
            {"one row", one_row}};
}

std::vector<Look> Looks() {
    return {
        {.Colours = Colouring::ByMaps, .Palette = 0},
        {.Colours = Colouring::ByLastMap, .Palette = 4},
        {.Density = true},
        {.Colours = Colouring::ByMaps, .Palette = 1, .Density = true},
        {.Colours = Colouring::ByMaps, .Palette = 2, .Smoothing = 2},
        {.Colours = Colouring::ByLastMap, .Palette = 5, .Density = true, .Smoothing = 3},
        {.Density = true, .Smoothing = 4},
        {.Density = true, .Tone = {.Softness = 3}},
        {.Colours = Colouring::ByMaps,
         .Palette = 3,
         .Density = true,
         .Tone = {.Softness = 6, .Falloff = 0.5},
         .Smoothing = 2},
    };
}

// The picture through the front door, by the loop alone, in the chunks given, against the
// model's points from the same start.
void ExpectThePlainRulesPoints(const EngineState& start, const Look& look,
                               const std::vector<int>& chunks) {
    Developed route{
        .Engine = start, .Screen = tk::Raster(W, H), .Back = tk::Raster(W, H), .Shown = look};
    ASSERT_TRUE(route.Grid.TryReset(W, H, look.Smoothing, CarriesColour(look), 1u << 30));
    route.Engine.PointsDone = 1;
    Model model(start, look);
    model.Engine.PointsDone = 1;
    int from = 1;
    for (const int chunk : chunks) {
        route.Engine.ChunkSize = chunk;
        DevelopChunk(route.Engine, route.On());
        model.Run(from, from + chunk);
        from += chunk;
    }
    EXPECT_EQ(Differences(route, std::move(model).Picture()), "");
}

TEST(LookLoop, DrawsThePointsOfThePlainRulesInEachLook) {
    for (const Table& table : Tables()) {
        for (const Look& look : Looks()) {
            SCOPED_TRACE(table.Name + ", " + LookName(look));
            // Chunks large and small, as the ticks make them: both row selectors take part.
            ExpectThePlainRulesPoints(table.Start, look, {20000, 1000, 1, 500, 38499});
        }
    }
}

// Every look, on the fitted leaf: the tables above take a few looks each, and here every look
// takes one, so that a new colouring, palette or smoothing reaches the loop's model by itself
// (support/Looks.h).
TEST(LookLoop, DrawsThePointsOfThePlainRulesInEveryLook) {
    const EngineState leaf = Tables()[0].Start;
    for (const Look& look : EveryLook()) {
        SCOPED_TRACE(LookName(look));
        ExpectThePlainRulesPoints(leaf, look, {5000, 1, 300, 4200});
    }
}

TEST(LookLoop, TheLookAsItStartsIsThePlainLoop) {
    Developed looked = Fresh(Tables()[0].Start, W, H), plain = looked;
    looked.Engine.PointsDone = plain.Engine.PointsDone = 1;
    looked.Engine.ChunkSize = 49999;
    DevelopChunk(looked.Engine, looked.On());
    RenderPlainly(plain.Engine, 1, 50000, plain.Screen, plain.Back);
    plain.Engine.PointsDone = 50000;
    EXPECT_EQ(Differences(looked, plain), "");
    EXPECT_TRUE(looked.Grid.Empty());
}

// A grid whose memory was refused takes nothing, and the picture's path goes on as the loop's.
TEST(LookLoop, AnEmptyGridTakesNoCountsAndThePointsGoOn) {
    const Look look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2};
    Developed looked = Fresh(Tables()[0].Start, W, H, look);
    Model model(looked.Engine, look);
    EXPECT_FALSE(looked.Grid.TryReset(W, H, 2, true, 100));
    looked.Engine.PointsDone = model.Engine.PointsDone = 1;
    looked.Engine.ChunkSize = 29999;
    DevelopChunk(looked.Engine, looked.On());
    model.Run(1, 30000);
    EXPECT_EQ(Differences(looked.Engine, model.Engine), "");
    EXPECT_TRUE(looked.Grid.Empty());
}

// The plain picture's pixels and how often each was hit, from the same draws.
struct Counted {
    EngineState Engine;
    tk::Raster Screen{W, H}, Back{W, H};
    HitCounts Hits;

    explicit Counted(const EngineState& start, int points) : Engine(start) {
        RenderCountedPoints(Engine, 1, points, Screen, Back, Hits);
    }
};

// Toned without smoothing or the soft filter, a picture lights the plain picture's pixels and no
// others, in any colouring, but for those the plain picture lights only with points that keep the
// previous point's row or column; smoothed, every point lies in a cell of the pixel the plain
// picture puts it in. Where no point leaves the area, the two pictures' pixels are the same.
TEST(LookLoop, TheTonedPictureLightsThePlainPicturesPixels) {
    const tk::Color face = tk::SystemColor::ButtonFace;
    int leaving = 0;
    for (const Table& table : Tables()) {
        const Counted plain(table.Start, 200000);
        // How often the plain picture's points that land on pixels of their own hit each.
        Model landed(table.Start, Look{.Density = true});
        landed.Run(1, 200000);
        std::vector<std::uint32_t> own(std::size_t(W) * H);
        for (std::size_t i = 0; i < own.size(); ++i) {
            own[i] = landed.Grid.HitsOf(i);
            ASSERT_TRUE(own[i] == 0 || plain.Hits.Hits[i] != 0) << "pixel " << i;
        }
        const bool all_land = landed.Grid.Points == std::accumulate(own.begin(), own.end(), 0ll);
        if (all_land) {
            EXPECT_TRUE(own == plain.Hits.Hits);
        }
        leaving += !all_land;
        for (const Look& look : Looks()) {
            if (!NeedsGrid(look))
                continue;
            SCOPED_TRACE(table.Name + ", colouring " + std::to_string(int(look.Colours)) +
                         ", smoothing " + std::to_string(look.Smoothing));
            EngineState engine = table.Start;
            tk::Raster screen(W, H), back(W, H);
            LookGrid grid;
            ASSERT_TRUE(grid.TryReset(W, H, look.Smoothing, CarriesColour(look), 1u << 30));
            RenderPoints(engine, 1, 200000,
                         {.Screen = screen, .Back = back, .Shown = look, .Grid = &grid});
            const int k = grid.Cells;
            std::vector<std::uint32_t> blocks(std::size_t(W) * H);
            for (int y = 0; y < H * k; ++y)
                for (int x = 0; x < W * k; ++x)
                    blocks[std::size_t(y / k) * W + std::size_t(x / k)] +=
                        grid.HitsOf(std::size_t(y) * std::size_t(W * k) + std::size_t(x));
            ASSERT_TRUE(blocks == own);
            // The soft filter lights pixels about the hit ones, as it is made to.
            if (k > 1 || look.Tone.Softness > 0)
                continue;
            back.Fill(face);
            ShowLook(grid, look, tk::Green, face, back, 0, H);
            for (int i = 0; i < W * H; ++i)
                ASSERT_EQ(back.Bits()[i] != tk::ToPixel(face), own[std::size_t(i)] != 0)
                    << "pixel " << i;
        }
    }
    EXPECT_GT(leaving, 0) << "no table has points that leave the area";
}

TEST(ShowLook, ASingleHitSpreadsByTheFilterAndPixelsOutsideItKeepWhatTheyShow) {
    LookGrid grid;
    ASSERT_TRUE(grid.TryReset(8, 8, 2, false, 1u << 20));
    grid.Set(6 * 16 + 7, 1); // cell (7, 6): in pixel (3, 3), at its lower right
    grid.Points = 1;
    tk::Raster raster(8, 8);
    raster.Fill(tk::Red); // an earlier picture of a trace
    ShowLook(grid, Look{.Smoothing = 2}, tk::Black, tk::White, raster, 0, 8);
    // The cells of pixel p lie half a cell and a cell and a half from its centre: radius 1
    // cell, so x = 0.5 for its own cells and 1.5 for the outer ones of its neighbours.
    const double inner = std::exp(-0.5), outer = std::exp(-4.5);
    const double near = inner / (2 * inner + 2 * outer), far = outer / (2 * inner + 2 * outer);
    const auto grey = [](double weight) {
        const int level = int(std::lround(255 * (1 - weight)));
        return tk::Rgb(level, level, level);
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
            // Cell 7 is cell 1 of pixel 3 and cell -1 of pixel 4; cell 6 is cell 0 of pixel
            // 3 and cell 2 of pixel 2.
            const double wx = x == 3 ? near : x == 4 ? far : 0;
            const double wy = y == 3 ? near : y == 2 ? far : 0;
            EXPECT_EQ(raster.GetPixel(x, y), wx * wy > 0 ? grey(wx * wy) : tk::Red);
        }
    }
}

// Cells hit from once to billions of times, in one colour and in the mean of palette colours,
// each shown as the tone's pure functions lay its colour over: more hits never nearer the
// background, and no hit cell at the background, also where the alpha of many hits comes from
// its table's steps. Below 4096 hits a pixel is exactly its colour laid over with the curve's
// alpha; from there on, where the alpha lies on a line between the table's steps, within two
// levels of it in each channel, also across the curve's kinks: the toe and full intensity,
// which fall among the hits counted one by one here, for the tones whose kinks bend most. On
// black the colour glows with the alpha (GlowShare), from the same steps: the glow's share rises
// at most 2 * GlowMost / (1 - GlowFrom) as fast as the alpha, so the two levels the alpha may be
// off by, a 128th of the range, may move a channel by that many 128ths of the range more.
TEST(ShowLook, EachCellIsItsColourLaidOverWithTheAlphaOfItsHits) {
    std::vector<std::uint32_t> hits;
    for (double h = 1; h < 4e9; h = h < 64 ? h + 1 : h * 1.05)
        hits.push_back(std::uint32_t(h));
    // Every hit count from 4096 to 2^16, and every 50th to 2^20.
    for (std::uint32_t h = 4096; h < 1u << 20; h += h < 1u << 16 ? 1 : 50)
        hits.push_back(h);
    std::sort(hits.begin(), hits.end());
    const int width = int(hits.size());
    const tk::Color face = tk::SystemColor::ButtonFace;
    // Black moves each channel furthest from the background.
    const std::vector<tk::Color> colours = {tk::Rgb(200, 30, 90), tk::Rgb(0, 0, 0)};
    // The tones, and for the last two the intensity at a kink of the curve that the brightness
    // puts in the middle of the table's step from 16384 to 16896 hits, where the line cuts its
    // corner most: full intensity with gamma 1, the toe with gamma 10. The brightness follows
    // from the density the grid's hits are measured against (ToneDensity).
    const struct {
        ToneSettings Tone;
        double Kink;
    } tones[] = {
        {ToneSettings{}, 0},
        {ToneSettings{.Brightness = 40, .Gamma = 1.5, .Vibrancy = 0.3}, 0},
        {ToneSettings{.Gamma = 1, .Vibrancy = 1}, 1},
        {ToneSettings{.Gamma = 10, .Vibrancy = 0}, ToneToe},
    };
    const int glow_slack = int(std::ceil(2 * GlowMost / (1 - GlowFrom) * 255 / 128));
    for (const tk::Color background : {face, tk::Black})
        for (const bool coloured : {false, true}) {
            for (const auto& [shaped, kink] : tones) {
                for (const tk::Color colour : colours) {
                    LookGrid grid;
                    ASSERT_TRUE(grid.TryReset(width, 1, 1, coloured, 1u << 30));
                    for (int x = 0; x < width; ++x) {
                        const std::uint64_t h = hits[std::size_t(x)];
                        grid.Set(std::size_t(x), std::uint32_t(h),
                                 {.Red = std::uint64_t(tk::RedOf(colour)) * h,
                                  .Green = std::uint64_t(tk::GreenOf(colour)) * h,
                                  .Blue = std::uint64_t(tk::BlueOf(colour)) * h});
                    }
                    const double density = ToneDensity(grid);
                    ToneSettings tone = shaped;
                    if (kink > 0)
                        tone.Brightness = kink / std::log1p(16640 / density);
                    SCOPED_TRACE(std::to_string(coloured) + " " + std::to_string(tone.Brightness) +
                                 " " + std::to_string(colour) + " on " +
                                 std::to_string(background));
                    const Look look{.Colours = coloured ? Colouring::ByMaps : Colouring::Single,
                                    .Density = true,
                                    .Tone = tone};
                    tk::Raster raster(width, 1);
                    ShowLook(grid, look, colour, background, raster, 0, 1);
                    int last = 0;
                    for (int x = 0; x < width; ++x) {
                        const tk::Pixel p = raster.Bits()[x];
                        ASSERT_NE(p, tk::ToPixel(background)) << hits[std::size_t(x)];
                        const int distance = PixelDistance(p, tk::ToPixel(background));
                        ASSERT_GE(distance, last) << hits[std::size_t(x)];
                        last = distance;
                        const double alpha = CellAlpha(hits[std::size_t(x)], density, look);
                        const tk::Pixel exact = LaidOver(
                            TonedColour(colour, tone, background, alpha), background, alpha);
                        if (hits[std::size_t(x)] < 4096) {
                            ASSERT_EQ(p, exact) << hits[std::size_t(x)];
                        } else {
                            for (const int shift : {16, 8, 0})
                                ASSERT_LE(std::abs(int((p >> shift) & 0xff) -
                                                   int((exact >> shift) & 0xff)),
                                          background == face ? 2 : 2 + glow_slack)
                                    << hits[std::size_t(x)] << " hits, channel at " << shift;
                        }
                    }
                }
            }
        }
}

// The tone is the density's: a picture in a look without "Плотность" shows its colours as they
// are, smoothed or not, coloured or not, whatever tone its look carries for when it is toned.
TEST(ShowLook, AnUntonedPictureTakesNoTone) {
    const tk::Color face = tk::SystemColor::ButtonFace;
    for (const int k : {1, 2}) {
        for (const bool coloured : {false, true}) {
            SCOPED_TRACE(std::to_string(k) + (coloured ? ", coloured" : ", one colour"));
            LookGrid grid;
            ASSERT_TRUE(grid.TryReset(W, H, k, coloured, 1u << 30));
            for (std::size_t i = 0; i < grid.CellCount(); i += 7) {
                const std::uint32_t hits = 1 + std::uint32_t(i % 300);
                grid.Set(i, hits,
                         {.Red = 10ull * hits, .Green = 200ull * hits, .Blue = 90ull * hits});
                grid.Points += hits;
            }
            const Look plain_tone{.Colours = coloured ? Colouring::ByMaps : Colouring::Single,
                                  .Smoothing = k};
            Look other_tone = plain_tone;
            other_tone.Tone = {.Brightness = 35, .Gamma = 1.5, .Vibrancy = 0.2};
            tk::Raster as_is(W, H), toned_otherwise(W, H);
            ShowLook(grid, plain_tone, tk::Rgb(10, 200, 90), face, as_is, 0, H);
            ShowLook(grid, other_tone, tk::Rgb(10, 200, 90), face, toned_otherwise, 0, H);
            EXPECT_TRUE(as_is.SamePixels(toned_otherwise));
            if (k == 1) { // a hit cell a pixel is its colour itself
                EXPECT_EQ(as_is.GetPixel(0, 0), tk::Rgb(10, 200, 90));
            }
        }
    }
}

// A smoothed picture is every cell's premultiplied colour spread by the filter, the sums laid
// over the background, written out cell by cell and pixel by pixel: a picture not toned
// spreads each hit cell's alpha, 1, as it always has; a toned one spreads each cell's intensity
// and takes the pixel's alpha of the sum, the colour laid over being the intensities' mean.
TEST(ShowLook, ASmoothedPictureIsTheFilterOfItsCells) {
    constexpr int Width = 12, Height = 9;
    const tk::Color face = tk::SystemColor::ButtonFace;
    for (const bool toned : {false, true}) {
        for (int k : {2, 3, 4}) {
            SCOPED_TRACE(std::to_string(k) + (toned ? " toned" : " not toned"));
            LookGrid grid;
            ASSERT_TRUE(grid.TryReset(Width, Height, k, true, 1u << 30));
            grid.Points = 5000;
            std::vector<tk::Color> colours(grid.CellCount());
            std::uint32_t sequence = 12345;
            for (std::size_t i = 0; i < grid.CellCount(); ++i) {
                sequence = sequence * 1103515245u + 12345u;
                if ((sequence >> 16) % 5 != 0)
                    continue; // a fifth of the cells hit
                const std::uint32_t hits = 1 + (sequence >> 8) % 300;
                colours[i] = Palettes()[3].Entries[(sequence >> 4) % 256];
                grid.Set(i, hits,
                         {.Red = std::uint64_t(tk::RedOf(colours[i])) * hits,
                          .Green = std::uint64_t(tk::GreenOf(colours[i])) * hits,
                          .Blue = std::uint64_t(tk::BlueOf(colours[i])) * hits});
            }
            const Look look{
                .Colours = Colouring::ByMaps, .Density = toned, .Tone = {}, .Smoothing = k};
            tk::Raster raster(Width, Height);
            raster.Fill(tk::Red);
            ShowLook(grid, look, tk::Green, face, raster, 0, Height);
            // The weight of a cell at distance d cells from a pixel's centre, radius k / 2.
            const auto weight = [&](double d) {
                const double x = d / (k / 2.0);
                if (std::abs(x) > 1.5 + 1e-12)
                    return 0.0;
                double total = 0;
                for (int t = -k; t < 2 * k; ++t) {
                    const double xt = (t + 0.5 - k / 2.0) / (k / 2.0);
                    total += std::abs(xt) <= 1.5 + 1e-12 ? std::exp(-2 * xt * xt) : 0.0;
                }
                return std::exp(-2 * x * x) / total;
            };
            const double density = ToneDensity(grid);
            for (int py = 0; py < Height; ++py) {
                for (int px = 0; px < Width; ++px) {
                    double r = 0, g = 0, b = 0, a = 0;
                    for (int cy = 0; cy < Height * k; ++cy) {
                        for (int cx = 0; cx < Width * k; ++cx) {
                            const std::size_t i =
                                std::size_t(cy) * std::size_t(Width * k) + std::size_t(cx);
                            if (grid.HitsOf(i) == 0)
                                continue;
                            const double w = weight(cx + 0.5 - (px + 0.5) * k) *
                                             weight(cy + 0.5 - (py + 0.5) * k);
                            const double value =
                                toned ? ToneIntensity(grid.HitsOf(i), density, look.Tone.Brightness)
                                      : 1.0;
                            // Toned, the colour its cell's alpha lays over; on the face it
                            // does not glow, so the alpha is the cell's own.
                            const tk::Color c = toned
                                                    ? TonedColour(colours[i], look.Tone, face,
                                                                  ToneAlpha(value, look.Tone.Gamma))
                                                    : colours[i];
                            r += w * value * tk::RedOf(c);
                            g += w * value * tk::GreenOf(c);
                            b += w * value * tk::BlueOf(c);
                            a += w * value;
                        }
                    }
                    SCOPED_TRACE(std::to_string(px) + ", " + std::to_string(py));
                    const tk::Color shown = raster.GetPixel(px, py);
                    if (a == 0) {
                        EXPECT_EQ(shown, tk::Red);
                        continue;
                    }
                    // Toned, the alpha of the pixel's intensity, which comes from a table
                    // within 10^-5 of the curve; the colour the intensities' mean.
                    const double alpha = toned ? ToneAlpha(a, look.Tone.Gamma) : a;
                    const double scale = alpha / a, slack = toned ? 0.01 : 1e-6;
                    const auto near = [&](int level, double premultiplied, int under) {
                        return std::abs(level - (premultiplied * scale + (1 - alpha) * under)) <=
                               0.5 + slack;
                    };
                    EXPECT_TRUE(near(tk::RedOf(shown), r, tk::RedOf(face)));
                    EXPECT_TRUE(near(tk::GreenOf(shown), g, tk::GreenOf(face)));
                    EXPECT_TRUE(near(tk::BlueOf(shown), b, tk::BlueOf(face)));
                }
            }
        }
    }
}

// A big area is shown a band of rows at a time; the bands make the same picture as the whole.
TEST(ShowLook, RowsShownInBandsMakeTheWholePicture) {
    const EngineState start = Tables()[0].Start;
    for (const Look& look : Looks()) {
        if (!NeedsGrid(look))
            continue;
        SCOPED_TRACE(std::to_string(int(look.Colours)) + " " + std::to_string(look.Smoothing));
        EngineState engine = start;
        tk::Raster screen(W, H), back(W, H);
        LookGrid grid;
        ASSERT_TRUE(grid.TryReset(W, H, look.Smoothing, CarriesColour(look), 1u << 30));
        RenderPoints(engine, 1, 100000,
                     {.Screen = screen, .Back = back, .Shown = look, .Grid = &grid});
        tk::Raster whole(W, H), bands(W, H);
        ShowLook(grid, look, tk::Green, tk::White, whole, 0, H);
        for (int from = -5; from < H; from += 17)
            ShowLook(grid, look, tk::Green, tk::White, bands, from, from + 17);
        EXPECT_TRUE(whole.SamePixels(bands));
        // A raster of another size is not the grid's: nothing is drawn.
        tk::Raster other(W - 1, H);
        other.Fill(tk::Red);
        ShowLook(grid, look, tk::Green, tk::White, other, 0, H);
        EXPECT_EQ(other.GetPixel(W / 2, H / 2), tk::Red);
    }
}

// A resize while a gridded picture develops keeps its counts at the top-left.
TEST(LookLoop, AResizeKeepsTheGridsCountsAtTheTopLeft) {
    const Look look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2};
    EngineState engine = Tables()[0].Start;
    tk::Raster screen(W, H), back(W, H);
    LookGrid grid;
    ASSERT_TRUE(grid.TryReset(W, H, 2, true, 1u << 30));
    RenderPoints(engine, 1, 1000, {.Screen = screen, .Back = back, .Shown = look, .Grid = &grid});
    const LookGrid before = grid;
    tk::Raster wider(W + 10, H - 10);
    RenderPoints(engine, 1000, 1000,
                 {.Screen = wider, .Back = wider, .Shown = look, .Grid = &grid});
    EXPECT_EQ(grid.Width, W + 10);
    EXPECT_EQ(grid.Height, H - 10);
    EXPECT_EQ(grid.Points, before.Points);
    for (int y = 0; y < 2 * (H - 10); y += 7)
        for (int x = 0; x < 2 * W; x += 5)
            ASSERT_EQ(grid.HitsOf(std::size_t(y) * std::size_t(grid.GridWidth()) + std::size_t(x)),
                      before.HitsOf(std::size_t(y) * std::size_t(2 * W) + std::size_t(x)));
}

} // namespace
