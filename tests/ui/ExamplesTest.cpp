// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Examples.h"
#include "engine/NumberText.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The points of one colour in a raster, and the box around them.
struct Hits {
    int Count = 0;
    int Left = 1 << 30, Top = 1 << 30, Right = -1, Bottom = -1;
};

Hits HitsOf(const tk::Raster& raster, int width, int height, tk::Color colour) {
    Hits hits;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (raster.GetPixel(x, y) == colour) {
                ++hits.Count;
                hits.Left = std::min(hits.Left, x);
                hits.Right = std::max(hits.Right, x);
                hits.Top = std::min(hits.Top, y);
                hits.Bottom = std::max(hits.Bottom, y);
            }
    return hits;
}

TEST(Examples, TheMenuListsEveryExampleUnderItsName) {
    TestApp t;
    const std::vector<tk::MenuItem> items = t.form().PaintBox1_list.ContextMenu();
    const auto examples = std::find_if(items.begin(), items.end(), [](const tk::MenuItem& item) {
        return item.Text == Texts::MenuExamples;
    });
    ASSERT_NE(examples, items.end());
    ASSERT_EQ(examples->Children.size(), std::size_t(ExampleCount));
    for (int k = 0; k < ExampleCount; ++k) {
        EXPECT_EQ(examples->Children[std::size_t(k)].Text, Texts::ExampleNames[std::size_t(k)]);
        EXPECT_EQ(examples->Children[std::size_t(k)].Id, ExampleMenuId(k));
        EXPECT_TRUE(examples->Children[std::size_t(k)].Enabled);
    }
}

// A menu's items and its submenus' items, in order.
std::vector<tk::MenuItem> Flat(const std::vector<tk::MenuItem>& items) {
    std::vector<tk::MenuItem> flat;
    for (const tk::MenuItem& item : items) {
        flat.push_back(item);
        for (const tk::MenuItem& child : Flat(item.Children))
            flat.push_back(child);
    }
    return flat;
}

// Until the first picture the help lies in the drawing area's place: a right click on it, or
// the menu keys once Tab has brought the focus there, open the area's menu, so that a new user
// can start from an example. The menu is the one a picture has, but that the copies of a
// picture that does not exist yet are greyed.
TEST(Examples, BeforeTheFirstPictureTheHelpOpensTheAreasMenuWithTheCopiesGreyed) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 100000;
    Form1& form = t.form();
    tk::PaintBox& area = form.PaintBox1_list;
    const std::vector<tk::Control*>& order = form.Window.TabOrder();
    const auto area_at = std::ranges::find(order, &area);
    for (tk::StaticText& help : form.StaticTexts) {
        ASSERT_TRUE(help.Visible());
        EXPECT_EQ(help.MenuOf(), &area);
        EXPECT_LT(std::ranges::find(order, &help), area_at) << "Tab reaches the help first";
    }
    ASSERT_FALSE(area.Visible());
    const std::vector<tk::MenuItem> before = Flat(area.ContextMenu());
    form.Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !form.Timer3.Enabled(); }, 10000));
    const std::vector<tk::MenuItem> after = Flat(area.ContextMenu());
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(after[i].Text);
        const int id = after[i].Id;
        const bool copy = id == int(MenuId::Copy) || after[i].Text == Texts::MenuBigCopy ||
                          (id > int(MenuId::BigCopyFirst) && id <= int(MenuId::BigCopyFirst) + 8);
        EXPECT_EQ(before[i].Text, after[i].Text);
        EXPECT_EQ(before[i].Id, id);
        EXPECT_EQ(before[i].Enabled, after[i].Enabled && !copy);
        if (copy) {
            EXPECT_TRUE(after[i].Enabled);
        }
    }
}

// One after another in one window, so that each example is written over a table of another
// size: each is one step, the table holds exactly its values, and it develops to a picture
// that fills the drawing area (the view is fitted to it) without crowding into a few pixels.
TEST(Examples, EachIsOneStepAndDevelopsToAPictureThatFillsTheArea) {
    TestApp t;
    t.Settle();
    t.engine().ChunkSize = 100000;
    const tk::PaintBox& area = t.form().PaintBox1_list;
    for (int k = 0; k < ExampleCount; ++k) {
        SCOPED_TRACE(Texts::ExampleNames[std::size_t(k)]);
        const int steps = t.app().History.UndoSteps();
        t.form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(k));
        t.Settle();
        const PastedTable table = ExampleTable(ExampleId(k));
        ASSERT_EQ(t.engine().RowCount, table.RowCount);
        for (FieldId id = 1; id < ThresholdField(table.RowCount + 1); ++id)
            ASSERT_EQ(FieldValue(t.engine().Table, id),
                      *ParseFieldText(table.Texts[std::size_t(id - 1)]))
                << id;
        // The fern is the table already there: nothing changes, so no step.
        EXPECT_EQ(t.app().History.UndoSteps(), steps + (k == 0 ? 0 : 1));

        // The window grows and shrinks with the rows, and the drawing area with it.
        const int width = area.Width(), height = area.Height();
        t.form().Button1_Start.Click();
        t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 10000);
        const Hits hits = HitsOf(t.app().BackBuffer, width, height, t.engine().PointColor);
        const double box_width = hits.Right - hits.Left + 1,
                     box_height = hits.Bottom - hits.Top + 1;
        // The fit fills the area in one direction, less a margin.
        EXPECT_GT(std::max(box_width / width, box_height / height), 0.75)
            << box_width << " x " << box_height << " of " << width << " x " << height;
        EXPECT_GT(box_width * box_height, 0.1 * width * height);
        // A curve, the thinnest of them, covers some 1 % of the area.
        EXPECT_GT(hits.Count, width * height / 200) << "a picture of a few points";
    }
}

} // namespace
