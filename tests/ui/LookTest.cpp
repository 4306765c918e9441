// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"
#include "engine/Palettes.h"
#include "support/Developed.h"
#include "support/PlainRender.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/LookModel.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace {

constexpr tk::Pixel Face = tk::ToPixel(tk::SystemColor::ButtonFace);

// The state each picture starts from, caught at its first renderer tick, and whether it erased
// the earlier pictures or is drawn over them.
struct PictureStart {
    EngineState Engine;
    bool Erased = false;
};

std::vector<PictureStart>& WatchStarts(TestApp& t, std::vector<PictureStart>& starts) {
    tk::Timer& timer = t.form().Timer3;
    timer.OnTimer = [&t, &starts, tick = timer.OnTimer] {
        if (t.engine().PointsDone == 1 && !t.app().Run.CommitPending)
            starts.push_back({.Engine = t.engine(), .Erased = t.app().Run.ClearPending});
        tick();
    };
    return starts;
}

void Develop(TestApp& t) {
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
}

const tk::MenuItem* Item(const std::vector<tk::MenuItem>& items, std::string_view text) {
    const auto found = std::ranges::find(items, std::string(text), &tk::MenuItem::Text);
    return found == items.end() ? nullptr : &*found;
}

// Each choice of a look is a radio group in its own submenu, after "Плотность", and "Тон…"
// comes last; each shows the next picture's look, and a choice moves its group's mark.
TEST(LookMenu, OffersEachChoiceAsARadioGroupMarkedAsTheNextPictureWillBe) {
    TestApp t;
    tk::PaintBox& area = t.form().PaintBox1_list;
    std::vector<tk::MenuItem> items;
    const auto menu = [&]() -> const std::vector<tk::MenuItem>& {
        items = area.ContextMenu();
        return items;
    };
    std::vector<std::string> texts;
    for (const tk::MenuItem& item : menu())
        texts.push_back(item.Text);
    const auto density = std::ranges::find(texts, std::string(Texts::MenuDensity));
    ASSERT_NE(density, texts.end());
    // The looks, and last the help.
    EXPECT_EQ(std::vector<std::string>(density, texts.end()),
              (std::vector<std::string>{"Плотность", "Раскраска", "Палитра", "Сглаживание", "Фон",
                                        "Тон…", "Справка"}));
    const tk::MenuItem* tone = Item(menu(), "Тон…");
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->Id, int(MenuId::Tone));
    EXPECT_TRUE(tone->Children.empty());
    // The tone is the density's: greyed without it, and says so.
    EXPECT_FALSE(tone->Enabled);
    EXPECT_EQ(tone->Tip, Texts::ToneNeedsDensity);
    ASSERT_TRUE(t.form().Window.PressChord(Keys::Density));
    tone = Item(menu(), "Тон…");
    ASSERT_NE(tone, nullptr);
    EXPECT_TRUE(tone->Enabled);
    EXPECT_EQ(tone->Tip, "");
    ASSERT_TRUE(t.form().Window.PressChord(Keys::Density));

    std::vector<std::string> palette_names;
    for (const Palette& palette : Palettes())
        palette_names.emplace_back(palette.Name);
    const struct {
        std::string_view Submenu;
        std::vector<std::string> Names;
        int FirstId;
    } groups[] = {
        {"Раскраска",
         {"Одним цветом", "По отображениям", "По последнему отображению"},
         int(MenuId::ColouringFirst)},
        {"Палитра", palette_names, int(MenuId::PaletteFirst)},
        {"Сглаживание", {"Нет", "2×", "3×", "4×"}, int(MenuId::SmoothingFirst) + 1},
    };
    EXPECT_GE(palette_names.size(), 8u);
    for (const auto& group : groups) {
        SCOPED_TRACE(group.Submenu);
        const auto marks = [&] {
            std::vector<int> checked;
            const tk::MenuItem* submenu = Item(menu(), group.Submenu);
            EXPECT_NE(submenu, nullptr);
            for (std::size_t k = 0; submenu && k < submenu->Children.size(); ++k)
                if (submenu->Children[k].Checked)
                    checked.push_back(int(k));
            return checked;
        };
        const tk::MenuItem* submenu = Item(menu(), group.Submenu);
        ASSERT_NE(submenu, nullptr);
        EXPECT_TRUE(submenu->Enabled);
        std::vector<std::string> names;
        for (const tk::MenuItem& item : submenu->Children) {
            names.push_back(item.Text);
            EXPECT_TRUE(item.Radio && item.Checkable && item.Enabled) << item.Text;
            EXPECT_EQ(item.Id, group.FirstId + int(names.size()) - 1) << item.Text;
        }
        EXPECT_EQ(names, group.Names);
        // Off at first: one colour, the first palette, no smoothing.
        EXPECT_EQ(marks(), std::vector<int>{0});
        for (int k = int(names.size()) - 1; k >= 0; --k) {
            area.ChooseMenuItem(group.FirstId + k);
            EXPECT_EQ(marks(), std::vector<int>{k}) << names[std::size_t(k)];
        }
    }
    EXPECT_EQ(t.app().Look, Look()) << "each group ends on its first item again";
    EXPECT_EQ(t.app().Screen.Look, Look());

    // A palette's swatch runs through its entries from the first to the last.
    const tk::MenuItem* palettes = Item(menu(), "Палитра");
    ASSERT_NE(palettes, nullptr);
    for (std::size_t k = 0; k < palettes->Children.size(); ++k) {
        const std::vector<tk::Color>& swatch = palettes->Children[k].Swatch;
        ASSERT_GE(swatch.size(), 8u);
        EXPECT_EQ(swatch.front(), Palettes()[k].Entries.front());
        EXPECT_EQ(swatch.back(), Palettes()[k].Entries.back());
        EXPECT_TRUE(std::ranges::all_of(swatch, [&](tk::Color c) {
            return std::ranges::find(Palettes()[k].Entries, c) != Palettes()[k].Entries.end();
        }));
    }
    for (const tk::MenuItem& item : menu())
        if (item.Text != "Палитра") {
            for (const tk::MenuItem& child : item.Children)
                EXPECT_TRUE(child.Swatch.empty()) << child.Text;
        }
}

// A picture keeps the look it started with; a choice made while it develops is the next one's.
TEST(LookMenu, AChoiceWhileAPictureDevelopsTakesEffectFromTheNextPicture) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 10000;
    t.form().Button1_Start.Click();
    t.Advance(2);
    ASSERT_TRUE(t.form().Timer3.Enabled());
    const Look chosen = LookChoice{.Colours = Colouring::ByMaps, .Palette = 3}.Chosen();
    ChooseLook(t.app(), chosen);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    EXPECT_EQ(t.app().Screen.Look, Look());
    const tk::Raster& back = t.app().BackBuffer;
    const auto colours = [&] {
        std::vector<tk::Pixel> seen(back.Bits(), back.Bits() + back.Width() * back.Height());
        std::ranges::sort(seen);
        return std::ranges::unique(seen).begin() - seen.begin();
    };
    EXPECT_EQ(colours(), 2) << "the plain picture was coloured halfway";
    Develop(t);
    EXPECT_EQ(t.app().Screen.Look, chosen);
    EXPECT_GT(colours(), 8);
}

// With the look left plain, whatever was chosen on the way there, every picture is the plain
// rules' own to the byte, on the screen and in the back buffer: the default picture, a varied
// one, and a continuous run drawn over its earlier pictures.
TEST(PlainLook, EveryPictureIsThePlainRulesOwnToTheByte) {
    const struct {
        const char* Name;
        std::vector<LookChoice> OnTheWay;
    } cases[] = {
        {"untouched", {}},
        {"a palette chosen", {{.Palette = 5}}},
        {"every choice made and unmade",
         {{.Colours = Colouring::ByMaps, .Palette = 2, .Density = true, .Smoothing = 4},
          {.Palette = 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        t.Settle();
        t.engine().ChunkSize = 5000;
        t.engine().PointCount = 30000;
        for (const LookChoice& choice : c.OnTheWay)
            ChooseLook(t.app(), choice.Chosen());
        ASSERT_TRUE(DrawnPlain(t.app().Look));
        std::vector<PictureStart> starts;
        WatchStarts(t, starts);

        Develop(t);
        t.form().Button_variant.Click();
        t.Settle();
        Develop(t);
        t.form().Button_povtor.Click();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return t.form().BitBtn_sled_true.Visible(); }, 1000));
        t.form().BitBtn_sled_true.Click();
        ASSERT_TRUE(t.Clock.RunUntil(
            [&] { return starts.size() >= 7 && !t.form().Timer3.Enabled(); }, 100000));
        t.form().Button_povtor.Click();
        ASSERT_TRUE(t.Clock.RunUntil(
            [&] { return !t.app().Run.RunLookShown && !t.form().Timer3.Enabled(); }, 1000));

        ASSERT_GE(starts.size(), 7u);
        EXPECT_FALSE(starts.back().Erased) << "the run's last pictures keep the earlier ones";
        tk::Raster model = Blank(t.app().BackBuffer.Width(), t.app().BackBuffer.Height());
        EngineState after;
        for (const PictureStart& start : starts) {
            if (start.Erased)
                model.Fill(tk::SystemColor::ButtonFace);
            after = start.Engine;
            tk::Raster unused = model;
            RenderPlainly(after, after.PointsDone, after.PointCount, model, unused);
            EXPECT_TRUE(DrawnPlain(t.app().Screen.Look));
        }
        EXPECT_TRUE(t.app().BackBuffer.SamePixels(model));
        EXPECT_TRUE(t.form().PaintBox1_list.Canvas().SamePixels(model));
        EXPECT_EQ(t.engine().Generator.State, after.Generator.State);
        EXPECT_TRUE(t.app().Grid.Empty());
    }
}

// A picture in a look is the engine's three steps run on their own from the picture's start,
// to the pixel, on the screen and in the back buffer, and the same state after it: however its
// ticks chunk its points and band its rows, and whichever stretches the workers develop. Its
// grid stays while it is on screen, and goes with the next plain picture.
TEST(PictureInALook, IsTheEnginesStepsRunFromItsStart) {
    const struct {
        LookChoice Choice;
        int WindowWidth = 0, WindowHeight = 0; // the outer size, or the first one
    } cases[] = {
        {{.Colours = Colouring::ByMaps, .Palette = 1}},
        {{.Colours = Colouring::ByLastMap, .Palette = 4}},
        {{.Density = true}},
        {{.Colours = Colouring::ByMaps, .Palette = 2, .Density = true}},
        {{.Smoothing = 2}},
        {{.Colours = Colouring::ByLastMap, .Palette = 6, .Smoothing = 3}},
        {{.Colours = Colouring::ByMaps, .Palette = 7, .Density = true, .Smoothing = 4}},
        // Large enough for a tick to show only a band of the grid's rows.
        {{.Density = true, .Smoothing = 4}, 1200, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Choice);
        const Look look = c.Choice.Chosen();
        TestApp t;
        if (c.WindowWidth != 0)
            t.form().Window.UserResize(c.WindowWidth, c.WindowHeight);
        t.Settle();
        t.engine().ChunkSize = 25000;
        t.engine().PointCount = 300000;
        ParallelDevelop::Settings& workers = t.app().Parallel.Config;
        workers.Workers = 2;
        workers.LeastStretch = 1000;
        workers.LeastPicture = 2000;
        workers.LongestStall = std::chrono::seconds(30);
        ChooseLook(t.app(), look);
        std::vector<PictureStart> starts;
        WatchStarts(t, starts);
        Develop(t);

        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(t.app().Screen.Look, look);
        const tk::Raster& back = t.app().BackBuffer;
        const LookPicture predicted =
            DrawInLook(starts[0].Engine, look, Blank(back.Width(), back.Height()));
        EXPECT_TRUE(back.SamePixels(predicted.Pixels));
        EXPECT_TRUE(t.form().PaintBox1_list.Canvas().SamePixels(predicted.Pixels));
        // The window refits its view after the picture; the rest of its state is the picture's.
        EngineState developed = t.engine();
        developed.Scale = predicted.End.Scale;
        developed.OffsetX = predicted.End.OffsetX;
        developed.OffsetY = predicted.End.OffsetY;
        EXPECT_EQ(Differences(developed, predicted.End), "");
        EXPECT_GT(t.app().Parallel.Counts().Taken, 0) << "the workers took no part";
        const LookGrid& grid = t.app().Grid;
        if (NeedsGrid(look)) {
            EXPECT_TRUE(grid.SameCells(predicted.Grid));
            EXPECT_EQ(grid.Points, predicted.Grid.Points);
            if (c.WindowWidth != 0) {
                EXPECT_LT(GridBandRows(grid, look), grid.Height)
                    << "the grid was shown whole a tick";
            }
        } else {
            EXPECT_TRUE(grid.Empty());
        }

        ChooseLook(t.app(), Look());
        t.form().Button1_Start.Click();
        EXPECT_TRUE(t.app().Grid.Empty()) << "a plain picture kept the last one's grid";
    }
}

// A picture shown from its counts has one colour, the one it started in: a colour chosen while
// it develops is the next picture's, as for a plain picture, and not its earlier points'.
TEST(PictureInALook, AColourChosenWhileItDevelopsIsTheNextPictures) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 10000;
    const Look look = LookChoice{.Density = true}.Chosen();
    ChooseLook(t.app(), look);
    std::vector<PictureStart> starts;
    WatchStarts(t, starts);
    t.form().Button1_Start.Click();
    t.Advance(3);
    ASSERT_TRUE(t.form().Timer3.Enabled());
    const tk::Color chosen = tk::Rgb(200, 30, 90);
    t.Dialogs.Answer(chosen);
    t.form().Button_Color.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    ASSERT_EQ(t.engine().PointColor, chosen);
    ASSERT_EQ(starts.size(), 1u);
    const tk::Raster& back = t.app().BackBuffer;
    EXPECT_TRUE(back.SamePixels(
        DrawInLook(starts[0].Engine, look, Blank(back.Width(), back.Height())).Pixels));
    Develop(t);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].Engine.PointColor, chosen);
    EXPECT_TRUE(back.SamePixels(
        DrawInLook(starts[1].Engine, look, Blank(back.Width(), back.Height())).Pixels));
}

// A resize while a picture develops in a grid keeps what the area showed at its top-left, and
// the grid its counts with it at the new size: no kept cell loses a hit, and the picture goes on
// to its end shown on the screen as in the back buffer.
TEST(PictureInALook, AResizeWhileItDevelopsKeepsTheCountsAtTheTopLeft) {
    struct Resize {
        int Width, Height;
    };
    const LookChoice looks[] = {
        {.Colours = Colouring::ByMaps, .Palette = 2, .Smoothing = 3},
        {.Density = true, .Smoothing = 2},
    };
    for (const LookChoice& choice : looks) {
        for (const Resize grow :
             {Resize{120, 0}, Resize{-150, 0}, Resize{0, -60}, Resize{90, 70}}) {
            SCOPED_TRACE(testing::Message()
                         << choice << "; " << grow.Width << " x " << grow.Height);
            TestApp t;
            t.Settle();
            t.engine().PointCount = 300000;
            t.engine().ChunkSize = 20000;
            ChooseLook(t.app(), choice.Chosen());
            t.form().Button1_Start.Click();
            for (int tick = 0; tick < 3; ++tick)
                Timer3Timer(t.app());
            const LookGrid before = t.app().Grid;
            tk::Window& window = t.form().Window;
            window.SetWidth(window.Width() + grow.Width);
            window.SetHeight(window.Height() + grow.Height);
            Timer3Timer(t.app());

            const LookGrid& after = t.app().Grid;
            const tk::Raster& back = t.app().BackBuffer;
            ASSERT_EQ(after.Width, back.Width());
            ASSERT_EQ(after.Height, back.Height());
            ASSERT_EQ(after.Cells, choice.Smoothing);
            EXPECT_GT(after.Points, before.Points);
            for (int y = 0; y < std::min(before.GridHeight(), after.GridHeight()); ++y)
                for (int x = 0; x < std::min(before.GridWidth(), after.GridWidth()); ++x) {
                    const std::size_t was = std::size_t(y) * std::size_t(before.GridWidth()) + x;
                    const std::size_t is = std::size_t(y) * std::size_t(after.GridWidth()) + x;
                    ASSERT_GE(after.HitsOf(is), before.HitsOf(was)) << "cell " << x << ", " << y;
                    if (after.Coloured) {
                        ASSERT_GE(after.SumsOf(is).Red, before.SumsOf(was).Red);
                    }
                }
            while (t.form().Timer3.Enabled())
                Timer3Timer(t.app());
            EXPECT_TRUE(t.form().PaintBox1_list.Canvas().SamePixels(back));
        }
    }
}

// A run drawn over its earlier pictures in a look: a pixel that no point of the new picture
// came near keeps what the earlier pictures left there, and the new one shows where it lands.
TEST(PictureInALook, ARunDrawnOverItsEarlierPicturesLeavesThemWhereItDoesNotLand) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 5000;
    t.engine().PointCount = 20000;
    const Look look =
        LookChoice{.Colours = Colouring::ByMaps, .Palette = 4, .Density = true, .Smoothing = 2}
            .Chosen();
    ChooseLook(t.app(), look);
    struct Shown {
        tk::Raster Pixels;
        LookGrid Grid;
        bool Erased = false;
    };
    std::vector<Shown> finished;
    tk::Timer& timer = t.form().Timer3;
    timer.OnTimer = [&, tick = timer.OnTimer, erased = false]() mutable {
        if (t.engine().PointsDone == 1 && !t.app().Run.CommitPending)
            erased = t.app().Run.ClearPending;
        tick();
        if (!t.form().Timer3.Enabled())
            finished.push_back({t.app().BackBuffer, t.app().Grid, erased});
    };
    t.form().Button_povtor.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.form().BitBtn_sled_true.Visible(); }, 1000));
    t.form().BitBtn_sled_true.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return finished.size() >= 5; }, 100000));
    t.form().Button_povtor.Click();

    int kept = 0, drawn_over = 0;
    for (std::size_t k = 1; k < finished.size(); ++k) {
        const Shown &earlier = finished[k - 1], &later = finished[k];
        if (later.Erased)
            continue;
        const LookGrid& grid = later.Grid;
        ASSERT_EQ(grid.Cells, 2);
        const int w = later.Pixels.Width(), h = later.Pixels.Height();
        // Whether a cell under the pixel or beside it, as far as the filter reaches, was hit.
        const auto near_hit = [&](int px, int py) {
            for (int cy = std::max(0, 2 * py - 2); cy < std::min(grid.GridHeight(), 2 * py + 4);
                 ++cy)
                for (int cx = std::max(0, 2 * px - 2); cx < std::min(grid.GridWidth(), 2 * px + 4);
                     ++cx)
                    if (grid.HitsOf(std::size_t(cy) * std::size_t(grid.GridWidth()) +
                                    std::size_t(cx)))
                        return true;
            return false;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const tk::Pixel was = earlier.Pixels.Bits()[y * w + x];
                const tk::Pixel is = later.Pixels.Bits()[y * w + x];
                if (near_hit(x, y)) {
                    drawn_over += was != Face;
                    continue;
                }
                ASSERT_EQ(is, was) << "picture " << k << ", pixel " << x << ", " << y;
                kept += was != Face;
            }
    }
    EXPECT_GT(kept, 1000) << "no earlier picture showed beside a later one";
    EXPECT_GT(drawn_over, 0);
}

// A grid the machine cannot spare: the picture gets the most smoothing that fits, or none and
// no tone, said once by a note for a run of such pictures, and the record of the picture on
// screen says how it was drawn, as the big copy and the preview read it.
TEST(PictureInALook, AGridTooLargeForTheMemoryIsMadeCoarserOrLeftOut) {
    const struct {
        LookChoice Chosen;
        std::size_t PixelBytes; // the most bytes a grid may take for each pixel of the area
        LookChoice Drawn;
        std::string Note;
    } cases[] = {
        {{.Smoothing = 4},
         16,
         {.Smoothing = 2},
         "Не хватило памяти на сглаживание 4×: картинка сглажена 2×"},
        {{.Density = true, .Smoothing = 3},
         8,
         {.Density = true},
         "Не хватило памяти на сглаживание 3×: картинка без сглаживания"},
        {{.Density = true}, 2, {}, "Не хватило памяти на плотность: картинка без неё"},
        {{.Colours = Colouring::ByMaps, .Palette = 5, .Density = true, .Smoothing = 2},
         20,
         {.Colours = Colouring::ByMaps, .Palette = 5},
         "Не хватило памяти на плотность и сглаживание: картинка без них"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        TestApp t;
        t.Settle();
        t.engine().ChunkSize = 20000;
        const tk::Raster& back = t.app().BackBuffer;
        t.Platform.LargestBitmapBytes =
            std::size_t(back.Width()) * std::size_t(back.Height()) * c.PixelBytes;
        ChooseLook(t.app(), c.Chosen.Chosen());
        std::vector<PictureStart> starts;
        WatchStarts(t, starts);
        Develop(t);
        const Look drawn = c.Drawn.Chosen();
        EXPECT_EQ(t.app().Screen.Look, drawn);
        EXPECT_EQ(t.app().Look, c.Chosen.Chosen()) << "the choice itself stays";
        EXPECT_EQ(t.form().Window.Note(), c.Note);
        EXPECT_EQ(t.form().Window.NotesShown(), 1);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_TRUE(back.SamePixels(
            DrawInLook(starts[0].Engine, drawn, Blank(back.Width(), back.Height())).Pixels));
        Develop(t);
        EXPECT_EQ(t.form().Window.NotesShown(), 1) << "the same note again";
        EXPECT_EQ(t.app().Screen.Look, drawn);
    }
}

} // namespace
