// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BigCopy.h"
#include "editing/TableText.h"
#include "support/Developed.h"
#include "ui/BigCopyFixture.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/LookModel.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

struct BigCopy : BigCopyFixture {
    std::vector<tk::MenuItem> Items() {
        const std::vector<tk::MenuItem> menu = t.form().PaintBox1_list.ContextMenu();
        const auto found =
            std::ranges::find(menu, std::string("Копировать крупно"), &tk::MenuItem::Text);
        return found == menu.end() ? std::vector<tk::MenuItem>{} : found->Children;
    }

    // Chooses "k×" and lets the edit timer develop the copy to its end.
    void Copy(int k) {
        StartCopy(k);
        ASSERT_EQ(app().BigCopy.Factor, k);
        ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
    }

    // The copy as the engine predicts it: the picture on screen from its start, k times.
    tk::Raster Predicted(const EngineState& start, int k) {
        EngineState e = BigCopyStart(start, k);
        const tk::PaintBox& area = t.form().PaintBox1_list;
        tk::Raster image = Blank(area.Width() * k, area.Height() * k);
        DevelopRest(e, {.Screen = image, .Back = image});
        return image;
    }
};

TEST_F(BigCopy, TheMenuOffersThreeSizesOnceThereIsAPictureAndGreysThoseBeyond8K) {
    // No picture yet.
    for (const tk::MenuItem& item : Items())
        EXPECT_FALSE(item.Enabled) << item.Text;
    Develop();
    const tk::PaintBox& area = t.form().PaintBox1_list;
    const std::vector<tk::MenuItem> items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Text, "2× — " + std::to_string(2 * area.Width()) + " × " +
                                 std::to_string(2 * area.Height()));
    EXPECT_TRUE(items[2].Text.starts_with("8× — ")) << items[2].Text;
    for (const tk::MenuItem& item : items)
        EXPECT_TRUE(item.Enabled) << item.Text;

    // A maximised window's area is too large for eight times its size.
    t.form().Window.UserResize(1600, 1100);
    Develop();
    ASSERT_GT(8LL * area.Width() * 8 * area.Height(), LargestCopyPixels);
    EXPECT_TRUE(Items()[1].Enabled);
    EXPECT_FALSE(Items()[2].Enabled);
    EXPECT_EQ(Items()[2].Tip, Texts::BigCopyBeyond8K);
    StartCopy(8);
    EXPECT_EQ(app().BigCopy.Factor, 0);
}

// In a look whose grid a copy of a maximised window's area would take past the grid's cap, that
// size is greyed with the memory it needs and may have, and one asked for all the same says so
// in a note: by maps, "Плотность" and 2× at 1600 × 1100, four times the area takes 32 bytes a
// cell over 16 cells a pixel of the area, well past 1,5 GB, where twice takes a quarter.
TEST_F(BigCopy, ASizeWhoseGridPassesItsCapIsGreyedWithWhatItNeeds) {
    t.form().Window.UserResize(1600, 1100);
    t.Settle();
    tk::PaintBox& menu = t.form().PaintBox1_list;
    menu.ChooseMenuItem(int(MenuId::ColouringFirst) + int(Colouring::ByMaps));
    menu.ChooseMenuItem(int(MenuId::Density));
    menu.ChooseMenuItem(int(MenuId::SmoothingFirst) + 2);
    t.engine().PointCount = 20000;
    Develop();
    ASSERT_EQ(app().Screen.Look,
              (Look{.Colours = Colouring::ByMaps, .Density = true, .Smoothing = 2}));
    const double area_pixels = double(area().Width()) * double(area().Height());
    const double gib = double(std::size_t(1) << 30);
    const double twice = area_pixels * 4 * 4 * 32 / gib, four_times = 4 * twice;
    ASSERT_LT(twice, 1.5);
    ASSERT_GT(four_times, 1.5);
    const std::vector<tk::MenuItem> items = Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0].Enabled);
    EXPECT_EQ(items[0].Tip, "");
    EXPECT_FALSE(items[1].Enabled);
    char needed[16];
    std::snprintf(needed, sizeof needed, "%.1f", std::ceil(four_times * 10) / 10);
    std::string reason =
        std::string("Сетке этой копии нужно ") + needed + " ГБ памяти, а можно не больше 1,5 ГБ";
    std::replace(reason.begin(), reason.end(), '.', ',');
    EXPECT_EQ(items[1].Tip, reason);
    EXPECT_FALSE(items[2].Enabled);
    EXPECT_FALSE(items[2].Tip.empty());

    const int notes = t.form().Window.NotesShown();
    StartCopy(4);
    EXPECT_EQ(app().BigCopy.Factor, 0);
    EXPECT_EQ(t.form().Window.NotesShown(), notes + 1);
    EXPECT_EQ(t.form().Window.Note(), reason);
    StartCopy(2);
    EXPECT_EQ(app().BigCopy.Factor, 2) << "the smaller copy starts";
}

// The copy is the picture on screen at twice the resolution, from the generator as the picture
// started; the program's own generator, table, view and bitmaps are as they were.
TEST_F(BigCopy, TwiceIsThePictureOnScreenAtTwiceTheScaleAndTouchesNothing) {
    const EngineState start = [&] {
        t.form().Button1_Start.Click();
        return t.engine();
    }();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    const EngineState after = t.engine();
    const tk::Raster back = app().BackBuffer;
    const tk::Raster screen = t.form().PaintBox1_list.Canvas();

    Copy(2);
    EXPECT_EQ(t.engine().Generator.State, after.Generator.State);
    EXPECT_EQ(t.engine().Table, after.Table);
    EXPECT_EQ(t.engine().Scale, after.Scale);
    EXPECT_EQ(t.engine().OffsetX, after.OffsetX);
    EXPECT_EQ(t.engine().OffsetY, after.OffsetY);
    EXPECT_TRUE(app().BackBuffer.SamePixels(back));
    EXPECT_TRUE(t.form().PaintBox1_list.Canvas().SamePixels(screen));
    EXPECT_EQ(t.form().CGauge1.Progress(), t.form().CGauge1.MaxValue());

    ASSERT_TRUE(t.Clipboard.HasImage());
    EXPECT_EQ(t.Clipboard.Text(), FormatTableText(start));
    EXPECT_EQ(t.Clipboard.ImageText(), t.Clipboard.Text());
    EXPECT_TRUE(t.Clipboard.Image().SamePixels(Predicted(start, 2)));
    EXPECT_TRUE(app().BigCopy.Picture.Image.Bits() == nullptr) << "the copy's bitmap was kept";
}

// Which k×k blocks of an image hold a lit pixel, as an image of 1 and 0 at the size of the
// area: block (x, y) is the copy's pixels [kx, kx + k) × [ky, ky + k).
std::vector<char> LitBlocks(const tk::Raster& image, int k) {
    const int width = image.Width() / k;
    std::vector<char> lit(std::size_t(width) * std::size_t(image.Height() / k), 0);
    for (int y = 0; y < image.Height() / k * k; ++y)
        for (int x = 0; x < width * k; ++x)
            if (image.GetPixel(x, y) != tk::SystemColor::ButtonFace)
                lit[std::size_t(y / k) * std::size_t(width) + std::size_t(x / k)] = 1;
    return lit;
}

std::vector<char> LitPixels(const tk::Raster& image) {
    return LitBlocks(image, 1);
}

// A point lands across the screen at u = (x + OffsetX) × Scale, and down it at
// (OffsetY - y) × Scale alike; its pixel is the truncation. The copy takes k × Scale with the
// same offsets. k is a power of two, so k × Scale and (x + OffsetX) × k × Scale are exact: the
// copy's coordinate is k·u to the last bit, and trunc(k·u) lies in [k·trunc(u), k·trunc(u) + k).
// Rounding cannot tell the two apart, so each of the copy's points lies in the block of that
// point's pixel on the screen. Only the rule for a coordinate outside (0, 32767) could: such a
// point keeps the last pixel on that axis, and the copy keeps the start's last pixel unscaled,
// while k·u may leave the range where u does not. A picture that lies inside its area has no
// such point: u stays within (0, width) and k·u below the copy's width, at most 7680; the test
// checks that first. The copy has k² times the points, so its blocks are exactly the pixels of
// the picture on screen developed with k² times the points, and they hold every pixel of the
// picture with its own count.
TEST_F(BigCopy, EachBlockOfTheCopyIsLitExactlyWhereThePictureWithItsPointsIsLit) {
    t.form().Button1_Start.Click();
    const EngineState view = t.engine();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    const tk::Raster screen = t.form().PaintBox1_list.Canvas();
    for (const int k : {2, 4, 8}) {
        SCOPED_TRACE(k);
        Copy(k);
        const tk::Raster copy = t.Clipboard.Image();
        ASSERT_EQ(copy.Width(), k * screen.Width());
        ASSERT_EQ(copy.Height(), k * screen.Height());

        TestApp dense;
        dense.Settle();
        dense.engine().ChunkSize = 100000;
        dense.engine().PointCount = k * k * t.engine().PointCount;
        dense.form().Button1_Start.Click();
        ASSERT_TRUE(dense.Clock.RunUntil([&] { return !dense.form().Timer3.Enabled(); }, 100000));
        const EngineState& bounds = dense.engine();
        ASSERT_GT((bounds.MinX + view.OffsetX) * view.Scale, 0);
        ASSERT_LT((bounds.MaxX + view.OffsetX) * view.Scale, screen.Width());
        ASSERT_GT((view.OffsetY - bounds.MaxY) * view.Scale, 0);
        ASSERT_LT((view.OffsetY - bounds.MinY) * view.Scale, screen.Height());

        const std::vector<char> blocks = LitBlocks(copy, k);
        EXPECT_TRUE(blocks == LitPixels(dense.form().PaintBox1_list.Canvas()));
        const std::vector<char> lit = LitPixels(screen);
        for (std::size_t i = 0; i < lit.size(); ++i)
            ASSERT_TRUE(!lit[i] || blocks[i]) << "pixel " << i % std::size_t(screen.Width()) << ", "
                                              << i / std::size_t(screen.Width());
    }
}

// A copy in the look of the picture on screen is that picture's look at k times the size: the
// engine's steps on their own from the copy's start, through a grid of the copy's size, equal it
// to the pixel, however the copy's ticks slice its points and band its rows.
TEST_F(BigCopy, APictureInALookIsCopiedInIt) {
    const LookChoice choices[] = {
        {.Density = true},
        {.Colours = Colouring::ByMaps, .Palette = 1},
        {.Colours = Colouring::ByLastMap, .Palette = 2, .Density = true},
        {.Smoothing = 2},
        {.Colours = Colouring::ByMaps, .Palette = 3, .Density = true, .Smoothing = 3},
    };
    for (const LookChoice& choice : choices) {
        SCOPED_TRACE(choice);
        const Look look = choice.Chosen();
        ChooseLook(app(), look);
        t.form().Button1_Start.Click();
        const EngineState start = t.engine();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
        // The next picture's look may change meanwhile: the copy is of the picture on screen.
        ChooseLook(app(), Look());
        Copy(2);
        const tk::Raster& image = t.Clipboard.Image();
        const tk::PaintBox& area = t.form().PaintBox1_list;
        const LookPicture predicted =
            DrawInLook(BigCopyStart(start, 2), look, Blank(2 * area.Width(), 2 * area.Height()));
        EXPECT_TRUE(image.SamePixels(predicted.Pixels));
        std::set<tk::Pixel> shades(image.Bits(), image.Bits() + image.Width() * image.Height());
        EXPECT_GE(shades.size(), 4u);
        EXPECT_TRUE(app().BigCopy.Picture.Grid.Empty()) << "the copy's grid was kept";
    }
}

// A count typed while a copy develops leaves the gauge to the copy. A new picture then drops
// the copy, and the gauge is that picture's, up to the typed count.
TEST_F(BigCopy, ANewPictureDropsTheCopyAndTheGaugeShowsItsProgress) {
    t.engine().PointCount = 1000000;
    Develop();
    StartCopy(4);
    t.Advance(1);
    ASSERT_EQ(app().BigCopy.Factor, 4);
    t.form().Edit_Point.UserEdit("200000");
    ASSERT_EQ(t.engine().PointCount, 200000);
    EXPECT_EQ(t.form().CGauge1.MaxValue(), 16000000) << "the copy's gauge";

    t.form().Button1_Start.Click();
    EXPECT_EQ(app().BigCopy.Factor, 0);
    EXPECT_EQ(t.form().CGauge1.MaxValue(), 200000);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.engine().PointsDone > 1; }, 1000));
    EXPECT_EQ(t.form().CGauge1.Progress(), t.engine().PointsDone - 1);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    EXPECT_EQ(t.form().CGauge1.Progress(), 200000);
    EXPECT_EQ(t.form().CGauge1.MaxValue(), 200000);
}

// Esc drops the copy under way: the clipboard keeps what it had, the gauge shows the picture.
TEST_F(BigCopy, EscDropsTheCopyUnderWay) {
    t.engine().PointCount = 1000000;
    Develop();
    t.Clipboard.SetText("what the user copied");
    StartCopy(4);
    t.Advance(1);
    ASSERT_EQ(app().BigCopy.Factor, 4);
    EXPECT_EQ(t.form().CGauge1.MaxValue(), 16000000);
    EXPECT_LT(t.form().CGauge1.Progress(), 16000000);
    ASSERT_TRUE(t.form().Window.PressChord(Keys::Cancel));
    EXPECT_EQ(app().BigCopy.Factor, 0);
    EXPECT_EQ(t.form().CGauge1.MaxValue(), 1000000);
    EXPECT_EQ(t.form().CGauge1.Progress(), 1000000);
    t.Advance(100);
    EXPECT_EQ(t.Clipboard.Text(), "what the user copied");
    EXPECT_FALSE(t.Clipboard.HasImage());
}

} // namespace
