// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "strip/StripPixels.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int DefaultHeight = 492;

// The default table's strip in the default window, as the window's creation and first layout
// leave it.
struct StripDrag : testing::Test {
    TestApp t;

    void SetUp() override {
        App& app = t.app();
        app.Strip.Capacity = 10;
        app.StripBitmap.SetHeight(DefaultHeight);
        app.Form.PaintBox2_Diap.SetBounds(326, 8, 16, DefaultHeight);
        StripRedraw(app);
    }
    std::string FieldText(FieldId id) { return t.form().Edit(id).Text(); }
};

constexpr const char* Untouched = "untouched";

} // namespace

TEST(StripAtStart, TheBitmapHasItsWidthAndTheSentinelItsLine) {
    TestApp t(false);
    EXPECT_EQ(t.app().StripBitmap.Width(), 16);
    EXPECT_EQ(t.app().Strip.Handles[0].Pos, -1);
}

TEST_F(StripDrag, RedrawShowsTheTableOnTheStrip) {
    App& app = t.app();
    EXPECT_EQ(app.Strip.Count, 4);
    EXPECT_EQ(app.Strip.Handles[4].Pos, 482);
    EXPECT_TRUE(SamePixels(app.Form.PaintBox2_Diap.Canvas(), app.StripBitmap));

    app.Engine.RowCount = 5;
    Row(app.Engine, 4).Threshold = 0.95;
    StripRedraw(app);
    EXPECT_EQ(app.Strip.Count, 5);
    EXPECT_EQ(app.Strip.Handles[4].Pos, 457);
    EXPECT_EQ(app.Strip.Handles[5].Pos, 482);
    EXPECT_TRUE(SamePixels(app.Form.PaintBox2_Diap.Canvas(), app.StripBitmap));
}

// Each case presses, makes its moves, and judges only the last: before it the field is set to
// a marker, so a move that writes nothing leaves the marker.
TEST_F(StripDrag, MovesWriteTheNewThresholdIntoTheRowsField) {
    struct Case {
        const char* Name;
        tk::MouseButton Button;
        int PressY;
        std::vector<int> MovesY; // pointer coordinates
        FieldId Field;
        std::string Text;
    };
    const Case cases[] = {
        {"handle 2 up", tk::MouseButton::Left, 390, {300}, 8, FormatFieldValue(295 / 482.0)},
        {"handle 2 to the top", tk::MouseButton::Left, 390, {10}, 8, FormatFieldValue(5 / 482.0)},
        {"handle 2 onto handle 1", tk::MouseButton::Left, 390, {9}, 8, Untouched},
        {"handle 2 past handle 1", tk::MouseButton::Left, 390, {0}, 8, Untouched},
        {"handle 3 onto the last", tk::MouseButton::Left, 438, {487}, 15, "1"},
        {"handle 3 past the last", tk::MouseButton::Left, 438, {488}, 15, Untouched},
        {"same position again", tk::MouseButton::Left, 390, {300, 300}, 8, Untouched},
        {"refused after accepted", tk::MouseButton::Left, 390, {300, 9}, 8, Untouched},
        {"last handle stays at 1", tk::MouseButton::Left, 487, {600}, 22, Untouched},
        {"last handle up",
         tk::MouseButton::Left,
         487,
         {600, 450},
         22,
         FormatFieldValue(445 / 482.0)},
        {"right button drags too",
         tk::MouseButton::Right,
         390,
         {300},
         8,
         FormatFieldValue(295 / 482.0)},
        {"press outside every band", tk::MouseButton::Left, 200, {300}, 8, Untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        App& app = t.app();
        PaintBox2_DiapMouseDown(app, c.Button, 8, c.PressY);
        for (std::size_t i = 0; i < c.MovesY.size(); ++i) {
            if (i + 1 == c.MovesY.size())
                app.Form.Edit(c.Field).SetText(Untouched);
            PaintBox2_DiapMouseMove(app, 8, c.MovesY[i]);
        }
        EXPECT_EQ(FieldText(c.Field), c.Text);
        PaintBox2_DiapMouseUp(app, c.Button, 8, c.MovesY.back());
        EXPECT_FALSE(app.Strip.Dragging);
    }
    EXPECT_EQ(t.Exceptions(), 0);
}

TEST_F(StripDrag, ReleaseEndsTheDrag) {
    App& app = t.app();
    PaintBox2_DiapMouseDown(app, tk::MouseButton::Left, 8, 390);
    PaintBox2_DiapMouseUp(app, tk::MouseButton::Left, 8, 390);
    app.Form.Edit(8).SetText(Untouched);
    PaintBox2_DiapMouseMove(app, 8, 300);
    EXPECT_EQ(FieldText(8), Untouched);
}

// The drag's own commits rebuild the strip under it; the drag goes on from the new lines.
TEST_F(StripDrag, DragContinuesAcrossRebuilds) {
    App& app = t.app();
    PaintBox2_DiapMouseDown(app, tk::MouseButton::Left, 8, 390);
    PaintBox2_DiapMouseMove(app, 8, 300);
    Row(app.Engine, 2).Threshold = 295 / 482.0; // what committing the field stores
    StripRedraw(app);
    EXPECT_TRUE(app.Strip.Dragging);
    EXPECT_EQ(app.Strip.Handles[2].Pos, 295);

    PaintBox2_DiapMouseMove(app, 8, 250);
    EXPECT_EQ(FieldText(8), FormatFieldValue(245 / 482.0));
    EXPECT_EQ(app.Strip.LastY, 245);
}
