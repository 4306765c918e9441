// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

namespace {

void Develop(TestApp& t) {
    t.form().Button1_Start.Click();
    while (t.form().Timer3.Enabled())
        Timer3Timer(t.app());
}

tk::MenuItem DensityItem(TestApp& t) {
    const std::vector<tk::MenuItem> menu = t.form().PaintBox1_list.ContextMenu();
    const auto found = std::ranges::find(menu, int(MenuId::Density), &tk::MenuItem::Id);
    return found == menu.end() ? tk::MenuItem{} : *found;
}

constexpr tk::Pixel Face = tk::ToPixel(tk::SystemColor::ButtonFace);

TEST(Density, IsOffAtFirstAndTheMenuAndCtrlDSwitchIt) {
    TestApp t;
    EXPECT_EQ(DensityItem(t).Text, "Плотность");
    EXPECT_EQ(DensityItem(t).Shortcut, "Ctrl+D");
    EXPECT_TRUE(DensityItem(t).Checkable);
    EXPECT_FALSE(DensityItem(t).Checked);
    t.form().PaintBox1_list.ChooseMenuItem(int(MenuId::Density));
    EXPECT_TRUE(DensityItem(t).Checked);
    ASSERT_TRUE(t.form().Window.PressChord({.Key = 'D'}));
    EXPECT_FALSE(DensityItem(t).Checked);
}

// The same table and the same draws, plain and shaded: the shaded picture lights exactly the
// plain one's pixels, in many shades, the most-hit pixel the farthest from the background.
TEST(Density, ShadedPictureHasThePlainPicturesPixelsInShades) {
    TestApp plain, shaded;
    for (TestApp* t : {&plain, &shaded}) {
        t->engine().PointCount = 500000;
        t->engine().ChunkSize = 30000;
    }
    ASSERT_TRUE(shaded.form().Window.PressChord({.Key = 'D'}));
    Develop(plain);
    Develop(shaded);
    EXPECT_EQ(shaded.engine().Generator.State, plain.engine().Generator.State);
    const tk::Raster& a = plain.app().BackBuffer;
    const tk::Raster& b = shaded.app().BackBuffer;
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    std::set<tk::Pixel> shades;
    for (int i = 0; i < a.Width() * a.Height(); ++i) {
        ASSERT_EQ(a.Bits()[i] != Face, b.Bits()[i] != Face) << "pixel " << i;
        if (b.Bits()[i] != Face)
            shades.insert(b.Bits()[i]);
    }
    EXPECT_GE(shades.size(), 3u);
    const LookGrid& grid = shaded.app().Grid;
    ASSERT_EQ(grid.CellCount(), std::size_t(b.Width() * b.Height()));
    const auto from_face = [](tk::Pixel p) {
        const tk::Color c = tk::FromPixel(p), face = tk::SystemColor::ButtonFace;
        return std::abs(tk::RedOf(c) - tk::RedOf(face)) +
               std::abs(tk::GreenOf(c) - tk::GreenOf(face)) +
               std::abs(tk::BlueOf(c) - tk::BlueOf(face));
    };
    std::size_t densest = 0;
    for (std::size_t i = 0; i < grid.CellCount(); ++i)
        if (grid.HitsOf(i) > grid.HitsOf(densest))
            densest = i;
    for (const tk::Pixel shade : shades)
        ASSERT_LE(from_face(shade), from_face(b.Bits()[densest]));
    EXPECT_TRUE(shaded.form().PaintBox1_list.Canvas().SamePixels(b))
        << "the screen does not show the shaded picture";
}

// A picture keeps the look it started with: its early points were never counted.
TEST(Density, SwitchingWhileAPictureDevelopsTakesEffectFromTheNextPicture) {
    TestApp t;
    t.engine().PointCount = 200000;
    t.engine().ChunkSize = 20000;
    t.form().Button1_Start.Click();
    Timer3Timer(t.app());
    ASSERT_TRUE(t.form().Window.PressChord({.Key = 'D'}));
    while (t.form().Timer3.Enabled())
        Timer3Timer(t.app());
    const tk::Raster& back = t.app().BackBuffer;
    const auto colours = [&] {
        std::set<tk::Pixel> seen;
        for (int i = 0; i < back.Width() * back.Height(); ++i)
            seen.insert(back.Bits()[i]);
        return seen.size();
    };
    EXPECT_EQ(colours(), 2u) << "the plain picture was shaded halfway";
    Develop(t);
    EXPECT_GT(colours(), 3u) << "the next picture is not shaded";
}

// A resize keeps what the area showed at its top-left, and the counts keep theirs with it: every
// lit pixel of a shaded picture is counted, so each keeps the shade of its hits, before the
// resize as after it. The plain twin resized at the same tick lights the same pixels. The picture
// is Sierpinski's triangle, which its fit holds whole: the leaf's fit, from its first 499 points,
// leaves a few of its leftmost points beyond the area's edge, which the plain picture sets on the
// previous point's column and a look leaves unmarked.
TEST(Density, AResizeWhileAShadedPictureDevelopsKeepsTheCountsWithThePixels) {
    struct Resize {
        int Width, Height;
    };
    for (const Resize grow : {Resize{120, 0}, Resize{-150, 0}, Resize{0, -60}, Resize{90, 70}}) {
        SCOPED_TRACE(testing::Message() << grow.Width << " x " << grow.Height);
        TestApp plain, shaded;
        ASSERT_TRUE(shaded.form().Window.PressChord({.Key = 'D'}));
        for (TestApp* t : {&plain, &shaded}) {
            t->engine().PointCount = 300000;
            t->engine().ChunkSize = 20000;
            t->form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(1));
            t->Settle();
            t->form().Button1_Start.Click();
            for (int tick = 0; tick < 3; ++tick)
                Timer3Timer(t->app());
            tk::Window& window = t->form().Window;
            window.SetWidth(window.Width() + grow.Width);
            window.SetHeight(window.Height() + grow.Height);
            Timer3Timer(t->app());
        }
        const tk::Raster& back = shaded.app().BackBuffer;
        const LookGrid& hits = shaded.app().Grid;
        ASSERT_EQ(hits.Width, back.Width());
        ASSERT_EQ(hits.Height, back.Height());
        for (int i = 0; i < back.Width() * back.Height(); ++i)
            ASSERT_EQ(back.Bits()[i] != Face, hits.HitsOf(std::size_t(i)) != 0)
                << "pixel " << i << " is lit but not counted, or counted but not lit";
        EXPECT_TRUE(shaded.form().PaintBox1_list.Canvas().SamePixels(back));
        Develop(plain);
        Develop(shaded);
        const tk::Raster& a = plain.app().BackBuffer;
        ASSERT_EQ(a.Width(), back.Width());
        for (int i = 0; i < a.Width() * a.Height(); ++i)
            ASSERT_EQ(a.Bits()[i] != Face, back.Bits()[i] != Face) << "pixel " << i;
        EXPECT_TRUE(shaded.form().PaintBox1_list.Canvas().SamePixels(back));
    }
}

} // namespace
