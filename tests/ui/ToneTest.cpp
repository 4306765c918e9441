// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace {

constexpr int BrightnessSlider = int(ToneSlider::Brightness);
constexpr int GammaSlider = int(ToneSlider::Gamma);
constexpr int VibrancySlider = int(ToneSlider::Vibrancy);
constexpr int SoftnessSlider = int(ToneSlider::Softness);
constexpr int FalloffSlider = int(ToneSlider::Falloff);
constexpr tk::Color PictureColour = tk::Rgb(0, 0, 160);
constexpr tk::Color Face = tk::SystemColor::ButtonFace;

std::vector<tk::Pixel> PixelsOf(const tk::Raster& raster) {
    return {raster.Bits(), raster.Bits() + raster.Width() * raster.Height()};
}

// A toned picture on screen with its counts kept, as a finished picture in a look leaves it: a
// ramp of counts from 1 to 50 to the right, none in the left quarter, so that a tone has every
// count to change and a background to leave alone.
struct Tone : testing::Test {
    TestApp t;
    App& app() { return t.app(); }

    void SetUp() override {
        t.Settle();
        ShowCountedPicture({.Density = true, .Tone = {}});
    }

    void ShowCountedPicture(const Look& look) {
        app().Look = look;
        app().Screen.Look = look;
        app().Screen.Start.PointColor = PictureColour;
        LookGrid& grid = app().Grid;
        const int width = app().BackBuffer.Width(), height = app().BackBuffer.Height();
        ASSERT_TRUE(grid.TryReset(width, height, look.Smoothing, false,
                                  std::numeric_limits<std::size_t>::max()));
        for (int y = 0; y < grid.GridHeight(); ++y)
            for (int x = grid.GridWidth() / 4; x < grid.GridWidth(); ++x) {
                const std::uint32_t hits = 1 + std::uint32_t(x % 50);
                grid.Set(std::size_t(y) * std::size_t(grid.GridWidth()) + std::size_t(x), hits);
                grid.Points += hits;
            }
        app().BackBuffer.Fill(Face);
        ShowLook(grid, look, PictureColour, Face, app().BackBuffer, 0, height);
        tk::Raster& screen = t.form().PaintBox1_list.Canvas();
        ASSERT_EQ(screen.Width(), width);
        ASSERT_EQ(screen.Height(), height);
        screen.Draw(0, 0, app().BackBuffer);
    }

    std::vector<tk::Pixel> Shown() { return PixelsOf(app().BackBuffer); }
    bool ScreenShowsTheBackBuffer() {
        return t.form().PaintBox1_list.Canvas().SamePixels(app().BackBuffer);
    }
    // The pixels that changed from `before`, and those among them no count lies under.
    struct Changes {
        int Hit = 0, Unhit = 0;
    };
    Changes ChangedFrom(const std::vector<tk::Pixel>& before) {
        const std::vector<tk::Pixel> now = Shown();
        Changes changes;
        const int width = app().BackBuffer.Width();
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i])
                ++(int(i % std::size_t(width)) >= width / 4 ? changes.Hit : changes.Unhit);
        return changes;
    }
};

TEST_F(Tone, TheDialogHasTheToneAndTheSoftFiltersSlidersOverTheLooksRanges) {
    const tk::SliderDialog& dialog = t.form().ToneDialog1;
    EXPECT_EQ(dialog.Title(), "Тон");
    EXPECT_EQ(dialog.ConfirmCaption(), "ОК");
    EXPECT_EQ(dialog.CancelCaption(), "Отмена");
    ASSERT_EQ(dialog.SliderCount(), 5);
    struct Case {
        int Slider;
        const char* Caption;
        double Min, Max;
        const char* Shown; // the default's text
    };
    const Case cases[] = {
        {BrightnessSlider, "Яркость", LeastBrightness, MostBrightness, "4,0"},
        {GammaSlider, "Гамма", LeastGamma, MostGamma, "4,0"},
        {VibrancySlider, "Сочность", LeastVibrancy, MostVibrancy, "1,00"},
        {SoftnessSlider, "Мягкость", 0, 8, "0,0"},
        {FalloffSlider, "Спад мягкости", 0.1, 1, "0,25"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dialog.SliderAt(c.Slider).Caption, c.Caption);
        EXPECT_EQ(dialog.SliderAt(c.Slider).Min, c.Min);
        EXPECT_EQ(dialog.SliderAt(c.Slider).Max, c.Max);
        EXPECT_EQ(dialog.ValueText(c.Slider), c.Shown) << c.Caption;
    }
}

// The dialog opens at the next pictures' tone, whatever it showed when it last closed.
TEST_F(Tone, TheDialogOpensAtTheNextPicturesTone) {
    app().Look.Tone = {
        .Brightness = 7, .Gamma = 2.5, .Vibrancy = 0.3, .Softness = 2.5, .Falloff = 0.6};
    std::vector<double> offered;
    t.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) {
        for (int i = 0; i < dialog.SliderCount(); ++i)
            offered.push_back(dialog.Value(i));
    };
    OpenToneDialog(app());
    EXPECT_EQ(offered, (std::vector<double>{7, 2.5, 0.3, 2.5, 0.6}));
    EXPECT_EQ(t.SliderDialogs.Opened, 1);
}

// Each move re-tones the picture on screen from its counts at once, on the screen and in the
// back buffer, as the look's own step shows those counts in the tone moved to, and is the tone
// of the next pictures too: no point is developed, the counts and the pixels no count lies
// under stay. The tones stay below the brightest, where every count would show in full.
TEST_F(Tone, EachMoveRetonesThePictureOnScreenWithoutDeveloping) {
    const int points_done = t.engine().PointsDone;
    const LookGrid grid = app().Grid;
    const std::vector<tk::Pixel> at_first = Shown();
    std::vector<Changes> changes;
    t.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) {
        for (const auto& [slider, value] :
             {std::pair{BrightnessSlider, 0.5}, {GammaSlider, 1.5}, {VibrancySlider, 0.4}}) {
            const std::vector<tk::Pixel> before = Shown();
            tk::Raster expected = app().BackBuffer;
            dialog.Move(slider, value);
            ShowLook(grid, app().Screen.Look, PictureColour, Face, expected, 0, grid.Height);
            EXPECT_EQ(Shown(), PixelsOf(expected)) << "slider " << slider;
            changes.push_back(ChangedFrom(before));
            EXPECT_TRUE(ScreenShowsTheBackBuffer());
            EXPECT_FALSE(t.form().Timer3.Enabled());
        }
    };
    OpenToneDialog(app());
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_GT(changes[0].Hit, 0) << "brightness";
    EXPECT_GT(changes[1].Hit, 0) << "gamma";
    for (const Changes& change : changes)
        EXPECT_EQ(change.Unhit, 0);
    const ToneSettings chosen = {.Brightness = 0.5, .Gamma = 1.5, .Vibrancy = 0.4};
    EXPECT_EQ(app().Look.Tone, chosen);
    EXPECT_EQ(app().Screen.Look.Tone, chosen);
    EXPECT_NE(Shown(), at_first);
    EXPECT_EQ(t.engine().PointsDone, points_done);
    EXPECT_TRUE(app().Grid.SameCells(grid));
    EXPECT_EQ(app().Grid.Points, grid.Points);
}

// A move of another slider keeps the soft filter's settings in both tones, and the re-tone
// filters the picture on screen with them, as the look's own step shows its counts.
TEST_F(Tone, AMoveKeepsTheSoftFilterAndRetonesThroughIt) {
    Look soft{.Density = true, .Tone = {.Softness = 3, .Falloff = 0.5}};
    ShowCountedPicture(soft);
    const LookGrid grid = app().Grid;
    t.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) { dialog.Move(GammaSlider, 2); };
    OpenToneDialog(app());
    soft.Tone.Gamma = 2;
    EXPECT_EQ(app().Look.Tone, soft.Tone);
    EXPECT_EQ(app().Screen.Look.Tone, soft.Tone);
    tk::Raster expected(app().BackBuffer.Width(), app().BackBuffer.Height());
    expected.Fill(Face);
    ShowLook(grid, soft, PictureColour, Face, expected, 0, grid.Height);
    EXPECT_EQ(Shown(), PixelsOf(expected));
    // Not the picture without the filter.
    Look unfiltered = soft;
    unfiltered.Tone.Softness = 0;
    ShowLook(grid, unfiltered, PictureColour, Face, expected, 0, grid.Height);
    EXPECT_NE(Shown(), PixelsOf(expected));
}

// A softness lowered reaches fewer pixels than the one before: the pixels of the wider halo, where
// no count lies, go back to the background, so that the picture is every pixel its counts shown
// afresh, not the new picture laid over the old one.
TEST_F(Tone, ASoftnessLoweredLeavesNoHaloOfTheWiderOne) {
    const Look soft{.Density = true, .Tone = {.Softness = 8, .Falloff = 0.25}};
    ShowCountedPicture(soft);
    const LookGrid grid = app().Grid;
    const std::vector<tk::Pixel> before = Shown();
    ASSERT_GT(ChangedFrom(std::vector<tk::Pixel>(before.size(), tk::ToPixel(Face))).Unhit, 0)
        << "the wide filter spreads the counts over pixels that have none";
    t.SliderDialogs.Confirm = true;
    t.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) { dialog.Move(SoftnessSlider, 1); };
    OpenToneDialog(app());
    EXPECT_EQ(app().Screen.Look.Tone.Softness, 1);
    tk::Raster expected(app().BackBuffer.Width(), app().BackBuffer.Height());
    expected.Fill(Face);
    ShowLook(grid, app().Screen.Look, PictureColour, Face, expected, 0, grid.Height);
    EXPECT_EQ(Shown(), PixelsOf(expected));
    EXPECT_TRUE(ScreenShowsTheBackBuffer());
}

// Esc brings back the very pixels that were there and both tones, the picture on screen's own
// even when it is not the next pictures'.
TEST_F(Tone, ACancelBringsBackTheExactPixelsAndBothTones) {
    struct Case {
        const char* Name;
        ToneSettings Shown; // the picture on screen's tone
    };
    const Case cases[] = {
        {"the next pictures' tone", ToneSettings{}},
        {"a tone of its own", {.Brightness = 2, .Gamma = 3, .Vibrancy = 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowCountedPicture({.Density = true, .Tone = c.Shown});
        app().Look.Tone = ToneSettings{};
        const std::vector<tk::Pixel> before = Shown();
        bool moved = false;
        t.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) {
            dialog.Move(BrightnessSlider, 30);
            dialog.Move(VibrancySlider, 0);
            moved = Shown() != before;
        };
        t.SliderDialogs.Confirm = false;
        OpenToneDialog(app());
        EXPECT_TRUE(moved);
        EXPECT_EQ(Shown(), before);
        EXPECT_TRUE(ScreenShowsTheBackBuffer());
        EXPECT_EQ(app().Look.Tone, ToneSettings{});
        EXPECT_EQ(app().Screen.Look.Tone, c.Shown);
    }
}

// A tone changes nothing a picture shows that is not toned, or has no counts: the next
// pictures, toned, take it all the same. Where neither they nor the picture on screen are toned,
// "Тон…" has nothing to act on and does not open.
TEST_F(Tone, APictureWithoutTonedCountsIsLeftAsItIs) {
    struct Case {
        const char* Name;
        Look Shown;
        bool Counts;
        bool NextToned;
    };
    const Case cases[] = {
        {"smoothed, not toned", {.Tone = {}, .Smoothing = 2}, true, true},
        {"toned, its counts gone", {.Density = true, .Tone = {}}, false, true},
        {"plain", Look{}, false, true},
        {"smoothed, neither it nor the next toned", {.Tone = {}, .Smoothing = 2}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowCountedPicture(c.Shown);
        app().Look.Density = c.NextToned;
        app().Look.Tone = {};
        if (!c.Counts)
            app().Grid = LookGrid();
        const std::vector<tk::Pixel> before = Shown();
        bool opened = false;
        t.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) {
            opened = true;
            dialog.Move(GammaSlider, 7);
        };
        t.SliderDialogs.Confirm = true;
        OpenToneDialog(app());
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(opened, c.NextToned);
        EXPECT_EQ(app().Look.Tone.Gamma, c.NextToned ? 7 : 4);
    }
}

} // namespace
