// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"
#include "engine/LookGrid.h"
#include "engine/Palettes.h"

#include "engine/Tone.h"

#include "support/PixelDistance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

// Entries read off their sources: the first, middle and last values of each table times 255,
// rounded; and the ends of the palettes made by a formula.
TEST(Palettes, EightOrMoreEachWithItsSourceAndTheEntriesOfTheirSources) {
    const auto palettes = Palettes();
    ASSERT_GE(palettes.size(), 8u);
    std::set<std::string> names;
    for (const Palette& p : palettes) {
        EXPECT_FALSE(p.Source.empty()) << p.Name;
        EXPECT_TRUE(names.insert(std::string(p.Name)).second) << p.Name;
    }
    EXPECT_EQ(palettes.front().Name, "viridis");
    struct Case {
        std::string Name;
        int Entry;
        tk::Color Colour;
    };
    const std::vector<Case> cases = {
        {"viridis", 0, tk::Rgb(68, 1, 84)},      // 0.267004, 0.004874, 0.329415
        {"viridis", 128, tk::Rgb(33, 145, 140)}, // 0.128729, 0.563265, 0.551229
        {"viridis", 255, tk::Rgb(253, 231, 37)}, // 0.993248, 0.906157, 0.143936
        {"magma", 255, tk::Rgb(252, 253, 191)},  // 0.987053, 0.991438, 0.749504
        {"inferno", 0, tk::Rgb(0, 0, 4)},        // 0.001462, 0.000466, 0.013866
        {"plasma", 0, tk::Rgb(13, 8, 135)},      // 0.050383, 0.029803, 0.527975
        {"turbo", 0, tk::Rgb(48, 18, 59)},       // 0.18995, 0.07176, 0.23217
        {"turbo", 255, tk::Rgb(122, 4, 3)},      // 0.4796, 0.01583, 0.01055
        {"cubehelix", 0, tk::Black},             // the helix's amplitude is nought at its ends
        {"cubehelix", 255, tk::White},
        {"пламя", 0, tk::Black},
        {"пламя", 85, tk::Rgb(255, 0, 0)}, // 3 * 85 / 255 = 1
        {"пламя", 170, tk::Rgb(255, 255, 0)},
        {"пламя", 255, tk::White},
        {"серый", 128, tk::Rgb(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name + " " + std::to_string(c.Entry));
        const Palette* found = nullptr;
        for (const Palette& p : palettes)
            found = p.Name == c.Name ? &p : found;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->Entries[std::size_t(c.Entry)], c.Colour);
    }
    // cubehelix grows brighter all the way, as its author made it to.
    const Palette& helix = palettes[5];
    ASSERT_EQ(helix.Name, "cubehelix");
    const auto brightness = [](tk::Color c) {
        return 0.3 * tk::RedOf(c) + 0.59 * tk::GreenOf(c) + 0.11 * tk::BlueOf(c);
    };
    for (std::size_t i = 1; i < 256; ++i)
        EXPECT_GE(brightness(helix.Entries[i]) + 1.0, brightness(helix.Entries[i - 1])) << i;
}

TEST(Look, OnlyTheLookAsItStartsIsDrawnPlainAndOnlyDensityOrSmoothingNeedAGrid) {
    struct Case {
        Look Shown;
        bool Plain, Grid, Coloured;
    };
    const std::vector<Case> cases = {
        {{}, true, false, false},
        {{.Palette = 3}, true, false, false},
        {{.Tone = {.Brightness = 9}}, true, false, false},
        {{.Colours = Colouring::ByMaps}, false, false, true},
        {{.Colours = Colouring::ByLastMap}, false, false, true},
        {{.Density = true}, false, true, false},
        {{.Smoothing = 2}, false, true, false},
        {{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 4}, false, true, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DrawnPlain(cases[i].Shown), cases[i].Plain);
        EXPECT_EQ(NeedsGrid(cases[i].Shown), cases[i].Grid);
        EXPECT_EQ(CarriesColour(cases[i].Shown), cases[i].Coloured);
    }
    EXPECT_EQ(&PaletteOf({.Palette = 99}), &Palettes().front());
    EXPECT_EQ(&PaletteOf({.Palette = -1}), &Palettes().front());
    EXPECT_EQ(&PaletteOf({.Palette = 2}), &Palettes()[2]);
}

TEST(ColourCoordinate, RowsTakeEvenPlacesAndEachPointMovesTowardItsRowAtTheColouringsSpeed) {
    struct Place {
        int Row, Rows;
        double Colour;
    };
    const std::vector<Place> places = {
        {1, 1, 0.0},
        {1, 4, 0.0},
        {2, 4, 1.0 / 3},
        {3, 4, 2.0 / 3},
        {4, 4, 1.0},
        {2, 2, 1.0},
        {5, 10, 4.0 / 9},
        {10, 10, 1.0},
        {7, 4, 1.0}, // beyond the table's rows: the
                     // last row's place
        {3, 1, 0.0},
    };
    for (const Place& p : places)
        EXPECT_DOUBLE_EQ(RowColour(p.Row, p.Rows), p.Colour) << p.Row << " of " << p.Rows;
    EXPECT_EQ(ColourSpeed(Colouring::ByMaps), 0.5);
    EXPECT_EQ(ColourSpeed(Colouring::ByLastMap), 1.0);

    struct Step {
        double From, Row, Speed, To;
    };
    const std::vector<Step> steps = {
        {0.0, 1.0, 0.5, 0.5}, {0.5, 1.0, 0.5, 0.75},        {0.75, 0.0, 0.5, 0.375},
        {0.2, 0.6, 0.5, 0.4}, {0.3, 1.0 / 3, 1.0, 1.0 / 3}, {0.9, 0.0, 1.0, 0.0},
        {1.0, 1.0, 0.5, 1.0},
    };
    for (const Step& s : steps)
        EXPECT_DOUBLE_EQ(NextColour(s.From, s.Row, s.Speed), s.To) << s.From << " to " << s.Row;
    // At speed 1 the coordinate is the row's colour to the bit, whatever it was.
    for (double c : {0.0, 0.1, 0.7, 1.0})
        EXPECT_EQ(NextColour(c, 2.0 / 3, 1.0), 2.0 / 3);
    // Halving the way each time: after n steps toward 1 from 0, 1 - 2^-n.
    double c = 0;
    for (int n = 1; n <= 20; ++n) {
        c = NextColour(c, 1.0, 0.5);
        EXPECT_EQ(c, 1.0 - std::ldexp(1.0, -n));
    }

    struct Entry {
        double Colour;
        int Index;
    };
    const std::vector<Entry> entries = {
        {0.0, 0},       {1.0 / 3, 85}, {0.5, 128},
        {2.0 / 3, 170}, {0.99, 253},   {1.0, 255},
        {-0.5, 0},      {1.5, 255},    {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Entry& e : entries)
        EXPECT_EQ(PaletteIndex(e.Colour), e.Index) << e.Colour;

    const ColourRule rule = ColourRuleOf(Colouring::ByLastMap, 3);
    EXPECT_EQ(rule.Speed, 1.0);
    EXPECT_EQ(rule.RowColours[0], 0.0);
    EXPECT_EQ(rule.RowColours[1], 0.5);
    EXPECT_EQ(rule.RowColours[2], 1.0);
    EXPECT_EQ(rule.RowColours[9], 1.0);
}

// The grid of a look: 4 bytes a cell for its hits, 24 more for the sums of a coloured one.
TEST(LookGrid, TakesTheBytesOfItsCellsAndRefusesMoreThanItMay) {
    struct Case {
        Look Shown;
        int Width, Height;
        std::size_t Bytes;
    };
    const std::vector<Case> cases = {
        {{}, 1920, 1080, 0},
        {{.Colours = Colouring::ByMaps}, 1920, 1080, 0},
        {{.Density = true}, 1920, 1080, 1920u * 1080 * 4},
        {{.Colours = Colouring::ByMaps, .Density = true}, 1920, 1080, 1920u * 1080 * 32},
        {{.Smoothing = 2}, 1920, 1080, 1920u * 1080 * 4 * 4},
        {{.Colours = Colouring::ByMaps, .Smoothing = 4}, 1920, 1080, 1920u * 1080 * 16 * 32},
        {{.Density = true, .Smoothing = 3}, 10, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LookGridBytes(c.Shown, c.Width, c.Height), c.Bytes) << c.Width << " " << c.Height;
    // An area no memory could hold.
    EXPECT_EQ(LookGridBytes({.Smoothing = 4}, 1 << 30, 1 << 30),
              std::numeric_limits<std::size_t>::max());

    LookGrid grid;
    ASSERT_TRUE(grid.TryReset(30, 20, 2, true, 60 * 40 * 32));
    EXPECT_EQ(grid.GridWidth(), 60);
    EXPECT_EQ(grid.GridHeight(), 40);
    EXPECT_EQ(grid.CellCount(), 60u * 40);
    EXPECT_EQ(grid.Bytes(), 32u * 60 * 40);
    EXPECT_EQ(grid.Points, 0);
    EXPECT_FALSE(grid.TryReset(30, 20, 2, true, 60 * 40 * 32 - 1));
    EXPECT_TRUE(grid.Empty());
    EXPECT_EQ(grid.Width, 0);
    // The cells of a worker's marks are numbered by 32 bits.
    EXPECT_FALSE(grid.TryReset(40000, 40000, 4, false, std::numeric_limits<std::size_t>::max()));
    ASSERT_TRUE(grid.TryReset(3, 2, 1, false, 1000));
    EXPECT_EQ(grid.Bytes(), 4u * 3 * 2);
}

TEST(LookGrid, AResizeKeepsTheCellsAtTheTopLeft) {
    LookGrid grid;
    ASSERT_TRUE(grid.TryReset(2, 2, 2, true, 1 << 20)); // 4 x 4 cells
    for (std::size_t i = 0; i < grid.CellCount(); ++i)
        grid.Set(i, std::uint32_t(i + 1), {.Red = 0, .Green = 0, .Blue = i + 100});
    grid.Points = 77;
    grid.Resize(3, 1); // 6 x 2 cells
    ASSERT_EQ(grid.GridWidth(), 6);
    ASSERT_EQ(grid.GridHeight(), 2);
    const std::vector<std::uint32_t> hits = {1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 0, 0};
    ASSERT_EQ(grid.CellCount(), hits.size());
    for (std::size_t i = 0; i < hits.size(); ++i)
        EXPECT_EQ(grid.HitsOf(i), hits[i]) << "cell " << i;
    EXPECT_EQ(grid.SumsOf(7).Blue, 105u);
    EXPECT_EQ(grid.SumsOf(4).Blue, 0u);
    EXPECT_EQ(grid.Points, 77);
    EXPECT_EQ(grid.Cells, 2);
    EXPECT_TRUE(grid.Coloured);
}

// A grid's memory comes zeroed from the system and is never written when made: a grid made
// again where a used one was, from memory given back and had again, or cleared in place, must
// still read nought in every cell. Small grids come from the heap, large ones (megabytes)
// from fresh mappings in huge pages.
TEST(LookGrid, AClearedOrRemadeGridReadsNoughtInEveryCell) {
    struct Case {
        int Width, Height;
        bool Coloured;
    };
    for (const Case& c :
         {Case{7, 5, false}, Case{7, 5, true}, Case{1200, 900, false}, Case{600, 400, true}}) {
        SCOPED_TRACE(std::to_string(c.Width) + " " + std::to_string(c.Coloured));
        LookGrid grid;
        const auto fill = [&] {
            for (std::size_t i = 0; i < grid.CellCount(); ++i)
                grid.Set(i, 9, {.Red = 1, .Green = 2, .Blue = 3});
            grid.Points = 5;
        };
        const auto expect_nought = [&] {
            ASSERT_EQ(grid.CellCount(), std::size_t(c.Width) * std::size_t(c.Height));
            EXPECT_EQ(grid.Points, 0);
            for (std::size_t i = 0; i < grid.CellCount(); ++i) {
                ASSERT_EQ(grid.HitsOf(i), 0u) << "cell " << i;
                ASSERT_EQ(grid.SumsOf(i), LookSums{}) << "cell " << i;
            }
        };
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(grid.TryReset(c.Width, c.Height, 1, c.Coloured, std::size_t(1) << 30));
            expect_nought();
            fill();
            grid.Clear();
            expect_nought();
            fill();
        }
    }
}

// A grid's memory is had from the system a slice at a time, from its start, until all of it is:
// the count of slices is its bytes over the slice's, rounded up. The cells written before keep
// their values, every other reads nought; a cleared grid keeps its memory, a resized one has new.
TEST(LookGrid, HasItsMemorySliceBySliceAndKeepsItsCells) {
    struct Case {
        int Width, Height;
        bool Coloured;
        std::size_t Slice;
    };
    for (const Case& c : {Case{7, 5, false, 64}, Case{7, 5, true, 1 << 20},
                          Case{1200, 900, false, 1 << 20}, Case{600, 400, true, 3 << 20}}) {
        SCOPED_TRACE(std::to_string(c.Width) + " " + std::to_string(c.Coloured));
        LookGrid grid;
        ASSERT_TRUE(grid.TryReset(c.Width, c.Height, 1, c.Coloured, std::size_t(1) << 30));
        const std::size_t cells = grid.CellCount(), bytes = grid.Bytes();
        const std::size_t written[] = {0, cells / 2, cells - 1};
        for (const std::size_t cell : written)
            grid.Set(cell, std::uint32_t(cell + 7), {.Red = 1, .Green = 2, .Blue = cell});
        const std::size_t slices = (bytes + c.Slice - 1) / c.Slice;
        for (std::size_t n = 1; n < slices; ++n)
            ASSERT_FALSE(grid.HaveMemory(c.Slice)) << "slice " << n << " of " << slices;
        EXPECT_TRUE(grid.HaveMemory(c.Slice));
        EXPECT_TRUE(grid.HaveMemory(1));
        for (std::size_t i = 0; i < cells; ++i) {
            const bool set =
                std::find(std::begin(written), std::end(written), i) != std::end(written);
            ASSERT_EQ(grid.HitsOf(i), set ? std::uint32_t(i + 7) : 0u) << "cell " << i;
            const LookSums sums =
                set && c.Coloured ? LookSums{.Red = 1, .Green = 2, .Blue = i} : LookSums{};
            ASSERT_EQ(grid.SumsOf(i), sums) << "cell " << i;
        }
        grid.Clear();
        EXPECT_TRUE(grid.HaveMemory(1));
        grid.Resize(c.Width + 1, c.Height);
        EXPECT_EQ(grid.HaveMemory(1), grid.Bytes() <= 1);
    }
}

TEST(Tone, IntensityAndAlphaByHand) {
    // ln(1 + (e - 1)) = 1.
    EXPECT_DOUBLE_EQ(ToneIntensity(10 * (std::exp(1.0) - 1), 10, 4), 4.0);
    EXPECT_EQ(ToneIntensity(0, 10, 4), 0.0);
    struct Case {
        double Intensity, Gamma, Alpha;
    };
    const std::vector<Case> cases = {
        {0.0, 4, 0.0},
        {-1.0, 4, 0.0},
        {0.0625, 2, 0.25},
        {0.0625, 4, 0.5},
        {0.81, 2, 0.9},
        {0.01, 2, 0.1},   // at the toe, on the curve
        {0.005, 2, 0.05}, // below it, on the line from nought to (0.01, 0.1)
        {0.001, 4, 0.001 * std::pow(0.01, 0.25) / 0.01},
        {1.0, 4, 1.0},
        {5.0, 1, 1.0}, // never above 1
        {0.3, 1, 0.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ToneAlpha(c.Intensity, c.Gamma), c.Alpha, 1e-15)
            << c.Intensity << " " << c.Gamma;
    // The toe's line meets the curve.
    for (double gamma : {1.0, 2.2, 4.0, 10.0})
        EXPECT_NEAR(ToneAlpha(ToneToe * (1 - 1e-12), gamma), ToneAlpha(ToneToe, gamma), 1e-9);
}

TEST(Tone, VibrancyMixesTheColourWithItsGammaCorrectionChannelByChannel) {
    const tk::Color c = tk::Rgb(0, 64, 255);
    EXPECT_EQ(VibrantColour(c, {.Gamma = 4, .Vibrancy = 1}, tk::Black), c);
    // 255 * (64 / 255)^(1/2) = 127.75; 255 * (64/255)^(1/4) = 180.49.
    EXPECT_EQ(VibrantColour(c, {.Gamma = 2, .Vibrancy = 0}, tk::Black), tk::Rgb(0, 128, 255));
    EXPECT_EQ(VibrantColour(c, {.Gamma = 4, .Vibrancy = 0}, tk::Black), tk::Rgb(0, 180, 255));
    // Half of 64 and half of 180.49.
    EXPECT_EQ(VibrantColour(c, {.Gamma = 4, .Vibrancy = 0.5}, tk::Black), tk::Rgb(0, 122, 255));
}

// Over another background each channel's distance from the background's is corrected, as a
// share of the room on its side: toward black below it, toward white above.
TEST(Tone, TheCorrectionMovesEachChannelAwayFromTheBackground) {
    struct Case {
        std::string Name;
        tk::Color Colour, Background;
        double Gamma, Vibrancy;
        tk::Color Vibrant;
    };
    const tk::Color face = tk::SystemColor::ButtonFace; // (212, 208, 200)
    const std::vector<Case> cases = {
        // 255 - 255 * (191 / 255)^(1/2) = 34.32: the ink's dual of 64 on black.
        {"white", tk::Rgb(0, 64, 255), tk::White, 2, 0, tk::Rgb(0, 34, 255)},
        // Red 212 - 212 * (212 / 212)^(1/4) = 0; green 128 below 208: 208 - 208 * (80 / 208)^(1/4)
        // = 44.05; blue 0.
        {"the point colour on the face", tk::Green, face, 4, 0, tk::Rgb(0, 44, 0)},
        // Above the face: red 212 + 43 * (41 / 43)^(1/4) = 254.49, green 208 + 47 * (23 / 47)^(1/4)
        // = 247.30; below it blue 200 - 200 * (163 / 200)^(1/4) = 9.98.
        {"viridis' yellow on the face", tk::Rgb(253, 231, 37), face, 4, 0, tk::Rgb(254, 247, 10)},
        // Half of each: (128 + 44.05) / 2 = 86.03.
        {"half corrected", tk::Green, face, 4, 0.5, tk::Rgb(0, 86, 0)},
        {"as it is at full vibrancy", tk::Rgb(10, 200, 90), face, 4, 1, tk::Rgb(10, 200, 90)},
        {"the background's own channels stay", face, face, 4, 0, face},
        {"white on white", tk::White, tk::White, 3, 0, tk::White},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VibrantColour(c.Colour, {.Gamma = c.Gamma, .Vibrancy = c.Vibrancy}, c.Background),
                  c.Vibrant)
            << c.Name;
}

// A toned colour keeps ReadableShare of the room from the background's lightness, on the side
// with more room: by hand, from CIE L* of sRGB under D65 (Y = ((L + 16) / 116)^3 above L* 8).
TEST(Tone, AColourKeepsItsLightnessFromTheBackgrounds) {
    const tk::Color face = tk::SystemColor::ButtonFace; // L* 83.589
    EXPECT_NEAR(ReadableDistance(tk::Black), 42.0, 1e-9);
    EXPECT_NEAR(ReadableDistance(tk::White), 42.0, 1e-6);
    EXPECT_NEAR(ReadableDistance(face), 0.42 * 83.589, 1e-3);
    struct Case {
        std::string Name;
        tk::Color Colour, Background, Readable;
    };
    const std::vector<Case> cases = {
        // On black the edge is L* 42 and the knee 57: black is drawn up to the edge, a grey of
        // Y = (58 / 116)^3 = 0.125, level 255 * (1.055 * 0.125^(1/2.4) - 0.055) = 99.07.
        {"black on black", tk::Black, tk::Black, tk::Rgb(99, 99, 99)},
        // Green's L* 46.23 goes to 57 - (57 - 46.23) * 15 / 57 = 54.17, its linear light mixed
        // with white by (Y' - Y) / (1 - Y), Y = 0.1542 and Y' = 0.2216: red and blue 79, green
        // 144.
        {"green on black", tk::Green, tk::Black, tk::Rgb(79, 144, 79)},
        {"white on black stays", tk::White, tk::Black, tk::White},
        {"a light colour beyond the knee stays", tk::Rgb(200, 180, 160), tk::Black,
         tk::Rgb(200, 180, 160)},
        // On white the edge is L* 58: white comes down to it, a grey of level 139.
        {"white on white", tk::White, tk::White, tk::Rgb(139, 139, 139)},
        // On the face the edge is 83.589 - 35.107 = 48.48 and the knee 33.48: viridis' yellow,
        // L* 90.86, goes to 33.48 + (90.86 - 33.48) * 15 / 66.52 = 46.42, its linear light
        // scaled by 0.1993, which keeps its hue.
        {"viridis' yellow on the face", tk::Rgb(253, 231, 37), face, tk::Rgb(122, 111, 12)},
        {"a dark colour on the face stays", tk::Rgb(68, 1, 84), face, tk::Rgb(68, 1, 84)},
        {"black on the face stays", tk::Black, face, tk::Black},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadableColour(c.Colour, c.Background), c.Readable) << c.Name;

    // Every palette keeps the order of its entries' lightnesses, and each entry its distance, to
    // within the rounding of its channels (half a level moves L* by at most 0.4 from L* 8 up).
    for (const tk::Color background : {tk::Black, face, tk::White, tk::Rgb(40, 60, 90)}) {
        const double under = ColourLightness(background);
        for (const Palette& palette : Palettes()) {
            SCOPED_TRACE(std::string(palette.Name) + " on " + std::to_string(background));
            for (std::size_t i = 0; i < palette.Entries.size(); ++i) {
                const tk::Color readable = ReadableColour(palette.Entries[i], background);
                EXPECT_GE(std::abs(ColourLightness(readable) - under),
                          ReadableDistance(background) - 0.4)
                    << i;
                for (std::size_t j = 0; j < i; ++j) {
                    const double li = ColourLightness(palette.Entries[i]),
                                 lj = ColourLightness(palette.Entries[j]);
                    if (li > lj + 1) {
                        EXPECT_GE(ColourLightness(readable) + 0.8,
                                  ColourLightness(ReadableColour(palette.Entries[j], background)))
                            << i << " " << j;
                    }
                }
            }
        }
    }
}

// The glow: none up to GlowFrom, then the square of the way to full intensity times GlowMost,
// times the background's darkness; each channel moved toward the end it lies toward from the
// background's, in steps of 2^-16 rounded to the nearest.
TEST(Tone, ADenseCellGlowsOnADarkBackground) {
    EXPECT_EQ(GlowShare(0.0, tk::Black), 0.0);
    EXPECT_EQ(GlowShare(0.7, tk::Black), 0.0);
    EXPECT_NEAR(GlowShare(0.85, tk::Black), 0.4 * 0.25, 1e-12);
    EXPECT_NEAR(GlowShare(1.0, tk::Black), 0.4, 1e-12);
    EXPECT_NEAR(GlowShare(3.0, tk::Black), 0.4, 1e-12);
    EXPECT_EQ(GlowShare(1.0, tk::SystemColor::ButtonFace), 0.0);
    EXPECT_EQ(GlowShare(1.0, tk::White), 0.0);
    // A grey of 59 is L* 24.870 (Y = 0.04373): about half dark.
    EXPECT_NEAR(GlowShare(1.0, tk::Rgb(59, 59, 59)), 0.4 * (1 - 24.870 / 50), 1e-5);
    EXPECT_EQ(GlowSteps(0.5), 32768u);
    EXPECT_EQ(GlowSteps(2.0), 65536u);
    // Half way to white: 0 + 127.5 rounds to 128, 128 + 63.5 to 192; 255 stays.
    EXPECT_EQ(Glowing(tk::Rgb(0, 128, 255), tk::Black, 32768), tk::Rgb(128, 192, 255));
    // Over a grey of 100, a channel below it goes half way to nought, one above half way up.
    EXPECT_EQ(Glowing(tk::Rgb(50, 100, 200), tk::Rgb(100, 100, 100), 32768), tk::Rgb(25, 178, 228));
    EXPECT_EQ(Glowing(tk::Rgb(50, 100, 200), tk::Black, 0), tk::Rgb(50, 100, 200));
    // The colour a toned cell is laid over in: vibrant, readable, glowing, in that order.
    const ToneSettings tone{.Gamma = 4, .Vibrancy = 0};
    const tk::Color green = tk::Green;
    EXPECT_EQ(TonedColour(green, tone, tk::Black, 1.0),
              Glowing(ReadableColour(VibrantColour(green, tone, tk::Black), tk::Black), tk::Black,
                      GlowSteps(0.4)));
    EXPECT_EQ(TonedColour(green, tone, tk::Black, 0.5),
              ReadableColour(VibrantColour(green, tone, tk::Black), tk::Black));
}

// 1 on light backgrounds, 0 on black, and between in proportion to the lightness up to half the
// range; a background brings its own only to a look whose vibrancy its old one brought.
TEST(Tone, ABackgroundBringsItsVibrancyUnlessTheUserSetOne) {
    EXPECT_EQ(DefaultVibrancy(tk::SystemColor::ButtonFace), 1.0);
    EXPECT_EQ(DefaultVibrancy(tk::White), 1.0);
    EXPECT_EQ(DefaultVibrancy(tk::Black), 0.0);
    // A grey of 119 is L* 50.0 (Y = 0.18447); one of 59 is L* 25.0 (Y = 0.04385).
    EXPECT_EQ(DefaultVibrancy(tk::Rgb(119, 119, 119)), 1.0);
    EXPECT_EQ(DefaultVibrancy(tk::Rgb(59, 59, 59)), 0.5);

    const Look face{.Density = true};
    const Look on_black = WithBackground(face, tk::Black);
    EXPECT_EQ(on_black.Background, tk::Black);
    EXPECT_EQ(on_black.Tone.Vibrancy, 0.0);
    EXPECT_EQ(WithBackground(on_black, tk::White).Tone.Vibrancy, 1.0);
    EXPECT_EQ(WithBackground(on_black, tk::Rgb(59, 59, 59)).Tone.Vibrancy, 0.5);
    Look own = face;
    own.Tone.Vibrancy = 0.7;
    EXPECT_EQ(WithBackground(own, tk::Black).Tone.Vibrancy, 0.7);
    // Nothing else of the look moves.
    Look back = WithBackground(on_black, tk::SystemColor::ButtonFace);
    EXPECT_EQ(back, face);
}

// Hits from 0 up, in every tone the dialog offers the ends of, for colours near and far from
// the background: a pixel never comes nearer the background with more hits, and only no hits
// at all give the background.
TEST(Tone, MoreHitsAreNeverNearerTheBackgroundAndOnlyNoHitsGiveIt) {
    const tk::Color face = tk::SystemColor::ButtonFace;
    struct Colours {
        std::string Name;
        tk::Color Colour, Background;
    };
    const std::vector<Colours> colours = {
        {"green on the face", tk::Green, face},
        {"black on white", tk::Black, tk::White},
        {"white on black", tk::White, tk::Black},
        {"a step from the background", face + 1, face},
        {"the background itself", face, face},
        {"a mid grey on the face", tk::Rgb(128, 128, 128), face},
        {"black on black, which glows", tk::Black, tk::Black},
        {"a dark blue on a dark grey, glowing apart", tk::Rgb(20, 30, 120), tk::Rgb(59, 59, 59)},
    };
    std::vector<ToneSettings> tones;
    for (double b : {LeastBrightness, 4.0, MostBrightness})
        for (double g : {LeastGamma, 4.0, MostGamma})
            for (double v : {LeastVibrancy, 0.5, MostVibrancy})
                tones.push_back({.Brightness = b, .Gamma = g, .Vibrancy = v});
    for (const Colours& c : colours) {
        for (const ToneSettings& tone : tones) {
            const Look look{.Density = true, .Tone = tone};
            for (double density : {0.01, 3.0, 2550.0, 1e9}) {
                SCOPED_TRACE(c.Name + ", brightness " + std::to_string(tone.Brightness) +
                             ", gamma " + std::to_string(tone.Gamma) + ", vibrancy " +
                             std::to_string(tone.Vibrancy) + ", N0 " + std::to_string(density));
                const tk::Pixel background = tk::ToPixel(c.Background);
                const auto shown = [&](double hits) {
                    const double alpha = CellAlpha(hits, density, look);
                    return LaidOver(TonedColour(c.Colour, tone, c.Background, alpha), c.Background,
                                    alpha);
                };
                EXPECT_EQ(shown(0), background);
                int last = 0;
                for (double hits = 1; hits < 1e10; hits = hits < 30 ? hits + 1 : hits * 1.7) {
                    const tk::Pixel p = shown(hits);
                    ASSERT_NE(p, background) << hits;
                    const int distance = PixelDistance(p, background);
                    ASSERT_GE(distance, last) << hits;
                    last = distance;
                }
            }
        }
    }
    // Without density every hit cell is at full intensity.
    EXPECT_EQ(CellAlpha(1, 1e9, Look{}), 1.0);
    EXPECT_EQ(CellAlpha(0, 1e9, Look{}), 0.0);
    EXPECT_EQ(LaidOver(tk::Green, face, 1.0), tk::ToPixel(tk::Green));
}

// exp(-2 x^2) at the cells' distances from the pixel's centre, in radii of half a pixel.
TEST(Filter, TapsByHandAndWeightsSummingToOne) {
    struct Case {
        int Cells;
        std::vector<int> Offsets;
        std::vector<double> X;
    };
    const std::vector<Case> cases = {
        {1, {0}, {0}},
        {2, {-1, 0, 1, 2}, {-1.5, -0.5, 0.5, 1.5}},
        {3, {-1, 0, 1, 2, 3}, {-4.0 / 3, -2.0 / 3, 0, 2.0 / 3, 4.0 / 3}},
        {4, {-1, 0, 1, 2, 3, 4}, {-1.25, -0.75, -0.25, 0.25, 0.75, 1.25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cells);
        const std::vector<FilterTap> taps = FilterTaps(c.Cells);
        ASSERT_EQ(taps.size(), c.Offsets.size());
        double total = 0;
        for (double x : c.X)
            total += std::exp(-2 * x * x);
        double sum = 0;
        for (std::size_t i = 0; i < taps.size(); ++i) {
            EXPECT_EQ(taps[i].Offset, c.Offsets[i]);
            EXPECT_NEAR(taps[i].Weight, std::exp(-2 * c.X[i] * c.X[i]) / total, 1e-15);
            sum += taps[i].Weight;
        }
        EXPECT_NEAR(sum, 1.0, 1e-15);
    }
}

} // namespace

namespace {

// What a picture on screen takes of a look chosen after it, by hand for each part of a look:
// whatever its counts can show, and nothing that needs its points again; and which looks show
// alike.
TEST(Look, APictureTakesWhatItsCountsShowOfALookChosenAfterIt) {
    const Look toned{.Colours = Colouring::ByMaps, .Palette = 2, .Density = true, .Smoothing = 2};
    const Look plain{};
    const ToneSettings tone{.Brightness = 9, .Gamma = 2, .Vibrancy = 0.3, .Softness = 4};
    const auto with = [](Look look, auto change) {
        change(look);
        return look;
    };
    struct Case {
        const char* Name;
        Look Drawn, Chosen, Shown;
    };
    const Case cases[] = {
        {"a tone", toned, with(toned, [&](Look& l) { l.Tone = tone; }),
         with(toned, [&](Look& l) { l.Tone = tone; })},
        {"a background", toned, WithBackground(toned, tk::Black), WithBackground(toned, tk::Black)},
        {"a plain picture's background", plain,
         with(plain, [](Look& l) { l.Background = tk::White; }),
         with(plain, [](Look& l) { l.Background = tk::White; })},
        {"another palette", toned, with(toned, [](Look& l) { l.Palette = 5; }), toned},
        {"another colouring", toned, with(toned, [](Look& l) { l.Colours = Colouring::ByLastMap; }),
         toned},
        {"another smoothing", toned, with(toned, [](Look& l) { l.Smoothing = 3; }), toned},
        {"no density", toned, with(toned, [](Look& l) { l.Density = false; }), toned},
        {"density on a plain picture", plain, with(plain, [](Look& l) { l.Density = true; }),
         plain},
        {"everything at once", toned,
         with(WithBackground(toned, tk::White),
              [&](Look& l) {
                  l.Tone = tone;
                  l.Colours = Colouring::Single;
                  l.Smoothing = 4;
              }),
         with(WithBackground(toned, tk::White), [&](Look& l) { l.Tone = tone; })},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RetonedLook(c.Drawn, c.Chosen), c.Shown) << c.Name;

    EXPECT_TRUE(LooksAlike(toned, toned));
    EXPECT_FALSE(LooksAlike(toned, with(toned, [](Look& l) { l.Palette = 5; })));
    EXPECT_TRUE(LooksAlike(plain, with(plain, [](Look& l) { l.Palette = 5; })));
    EXPECT_FALSE(LooksAlike(with(plain, [](Look& l) { l.Palette = 5; }),
                            with(plain, [](Look& l) { l.Colours = Colouring::ByMaps; })));
    EXPECT_FALSE(LooksAlike(plain, with(plain, [&](Look& l) { l.Tone = tone; })));
    EXPECT_FALSE(LooksAlike(plain, WithBackground(plain, tk::Black)));
}

} // namespace
