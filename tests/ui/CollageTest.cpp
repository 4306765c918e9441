// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"
#include "engine/Colours.h"
#include "engine/NumberText.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "support/Developed.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/LookModel.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The start-up committed and a picture developed: "Проявить" and the ticks until it is done.
void Develop(TestApp& t) {
    t.Settle();
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }));
    t.Settle();
}

// The default leaf developed once, then the maps drawn over it.
struct Collage : testing::Test {
    TestApp t;

    void SetUp() override {
        Develop(t);
        ToggleCollage(t.app());
    }

    App& app() { return t.app(); }
    tk::PaintBox& area() { return t.form().PaintBox1_list; }
    const CollageState& collage() { return t.app().Collage; }
    const ScreenPicture& screen() { return t.app().Screen; }

    // Where a corner of a row's rectangle image lies on the canvas, by the committed table.
    PlanePoint CornerOnCanvas(int row, Corner corner) {
        return ToCanvas(screen().View,
                        Apply(Row(t.engine(), row).Map, CornerOf(screen().Bounds, corner)));
    }

    // Presses at a point, moves the pointer by (dx, dy) in `moves` even steps with the edit
    // timer's ticks between them, and lets go there.
    // Returns what the press took hold of.
    CollageHit Drag(PlanePoint from, int dx, int dy, int moves = 4) {
        const int x = int(std::floor(from.X)), y = int(std::floor(from.Y));
        area().MouseDown(tk::MouseButton::Left, x, y);
        const CollageHit grip = collage().Grip;
        for (int step = 1; step <= moves; ++step) {
            area().MouseMove(x + dx * step / moves, y + dy * step / moves);
            t.Advance(20);
        }
        area().MouseUp(tk::MouseButton::Left, x + dx, y + dy);
        t.Settle();
        t.Advance(20); // the last preview
        return grip;
    }

    std::vector<std::string> RowTexts(int row) {
        std::vector<std::string> texts;
        for (FieldId id = ThresholdField(row); id < ThresholdField(row) + 7; ++id)
            texts.push_back(t.form().Edit(id).Text());
        return texts;
    }
};

double Distance(PlanePoint a, PlanePoint b) {
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

// The picture of the table in `engine`, developed in `view` from a copy of its state, the plain
// way or in a look: what the preview must show.
tk::Raster ExpectedPreview(const EngineState& engine, const PictureView& view, int w, int h,
                           const Look& look = Look()) {
    EngineState copy = engine;
    copy.Scale = view.Scale;
    copy.OffsetX = view.OffsetX;
    copy.OffsetY = view.OffsetY;
    ResetPicture(copy, 0);
    if (!DrawnPlain(look))
        return DrawInLook(copy, look, Blank(w, h)).Pixels;
    tk::Raster screen(w, h), back(w, h);
    screen.Fill(tk::SystemColor::ButtonFace);
    back.Fill(tk::SystemColor::ButtonFace);
    DevelopRest(copy, {.Screen = screen, .Back = back});
    return screen;
}

} // namespace

TEST(CollageOff, TheWindowIsAsWithoutItAndTheMenuOffersIt) {
    TestApp t;
    Develop(t);
    tk::PaintBox& area = t.form().PaintBox1_list;
    const std::string description = area.AccessibleDescription();
    const TransformTable table = t.engine().Table;

    EXPECT_TRUE(area.Overlay().empty());
    area.MouseDown(tk::MouseButton::Left, 150, 200);
    area.MouseMove(170, 180);
    area.MouseUp(tk::MouseButton::Left, 170, 180);
    t.Settle();
    EXPECT_FALSE(area.KeyDown(tk::BoxKey::Tab, false));
    // The arrows pan the view instead (ViewTest.cpp).
    EXPECT_EQ(t.engine().Table, table);
    EXPECT_EQ(area.AccessibleDescription(), description);
    for (FieldId id = 1; id <= FieldCount; ++id)
        EXPECT_EQ(t.form().Edit(id).BackColor(), id % 7 == 1 ? tk::Black : tk::White) << id;

    const auto item = [&] {
        const std::vector<tk::MenuItem> menu = area.ContextMenu();
        const auto found = std::ranges::find(menu, int(MenuId::Collage), &tk::MenuItem::Id);
        return found == menu.end() ? tk::MenuItem{} : *found;
    };
    EXPECT_EQ(item().Text, "Отображения на картинке");
    EXPECT_EQ(item().Shortcut, "Ctrl+M");
    EXPECT_TRUE(item().Checkable);
    EXPECT_FALSE(item().Checked);
    area.ChooseMenuItem(int(MenuId::Collage));
    EXPECT_TRUE(item().Checked);
    EXPECT_EQ(area.Overlay().size(), 4u);
    ASSERT_TRUE(t.form().Window.PressChord({.Key = 'M'}));
    EXPECT_TRUE(area.Overlay().empty());
}

// Each active row's image of the picture's rectangle, in the view the picture was developed
// in, which is not the view refitted after it; the picture's pixels stay the engine's.
TEST_F(Collage, EachRowIsTheImageOfThePicturesRectangleInItsView) {
    EXPECT_TRUE(screen().Finished);
    EXPECT_NE(screen().View, ViewOf(t.engine())) << "the view was refitted after the picture";
    EXPECT_EQ(t.form().Label1_mashtab.Caption(),
              "Масштаб 1:" + FormatFieldValue(screen().View.Scale) + "пикселам");
    const std::vector<tk::OverlayShape>& overlay = area().Overlay();
    ASSERT_EQ(overlay.size(), 4u);
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        const tk::OverlayShape& shape = overlay[std::size_t(row - 1)];
        EXPECT_EQ(shape.Label, std::to_string(row));
        ASSERT_EQ(shape.Outline.size(), 4u);
        for (int corner = 0; corner < 4; ++corner) {
            const PlanePoint want = CornerOnCanvas(row, Corner(corner));
            EXPECT_DOUBLE_EQ(shape.Outline[std::size_t(corner)].X, want.X);
            EXPECT_DOUBLE_EQ(shape.Outline[std::size_t(corner)].Y, want.Y);
        }
        ASSERT_EQ(shape.Handles.size(), 3u);
        EXPECT_EQ(shape.Handles[1], shape.Outline[1]); // lower-right
        EXPECT_EQ(shape.Handles[2], shape.Outline[3]); // upper-left
        EXPECT_GE(ColourDistance(shape.Colour, t.engine().PointColor), OutlineColourDistance);
        for (int other = 1; other < row; ++other)
            EXPECT_NE(shape.Colour, overlay[std::size_t(other - 1)].Colour);
    }
    // Row 2's map sends the whole leaf onto all of it but the stem and the lowest fronds: its
    // image spans most of the picture's height.
    EXPECT_GT(CornerOnCanvas(2, Corner::LowerLeft).Y - CornerOnCanvas(2, Corner::UpperLeft).Y,
              0.8 * (screen().Bounds.MaxY - screen().Bounds.MinY) * screen().View.Scale);
    // The overlay lies over the canvas, never in it.
    EXPECT_TRUE(area().Canvas().SamePixels(app().BackBuffer));
}

TEST_F(Collage, DraggingInsideMovesTheMapByThePointersTravelAlone) {
    const Coefficients before = Row(t.engine(), 3).Map;
    const PictureView view = screen().View;
    const int undo_steps = app().History.UndoSteps();
    // The middle of row 3's image, which lies on row 2's larger one.
    const PlanePoint middle{
        (CornerOnCanvas(3, Corner::LowerLeft).X + CornerOnCanvas(3, Corner::UpperRight).X) / 2,
        (CornerOnCanvas(3, Corner::LowerLeft).Y + CornerOnCanvas(3, Corner::UpperRight).Y) / 2};
    ASSERT_EQ(Drag(middle, 12, -7), (CollageHit{3, CollagePart::Inside}));

    // At 30 pixels a unit the pointer's 12 and 7 pixels are 0,4 and 0,2333...; e and f keep
    // three decimals there (half a unit in the third is 0,015 pixels, in the second 0,15), so
    // they are the doubles nearest 0,4 and 1,833.
    ASSERT_EQ(view.Scale, 30);
    ASSERT_EQ(before.E, 0);
    ASSERT_EQ(before.F, 1.6);
    const Coefficients after = Row(t.engine(), 3).Map;
    EXPECT_EQ(after.E, 0.4);
    EXPECT_EQ(after.F, 1.833);
    EXPECT_EQ(after.A, before.A);
    EXPECT_EQ(after.B, before.B);
    EXPECT_EQ(after.C, before.C);
    EXPECT_EQ(after.D, before.D);
    EXPECT_EQ(t.form().Edit(FieldOf(3, FieldKind::E)).Text(), "0,4");
    EXPECT_EQ(t.form().Edit(FieldOf(3, FieldKind::F)).Text(), "1,833");
    EXPECT_EQ(app().History.UndoSteps(), undo_steps + 1) << "the drag is one step";
    EXPECT_EQ(collage().Selected, 3);
}

// A handle goes with the pointer, the other two stay within half a pixel, whatever the
// rounding of the field texts did.
TEST_F(Collage, DraggingAHandleMovesThatCornerAloneAndTheDragIsOneStep) {
    struct Case {
        int Row;
        Corner Handle;
        int Dx, Dy;
    };
    const Case cases[] = {
        {2, Corner::UpperLeft, 6, -5},  {2, Corner::LowerRight, -15, 9},
        {2, Corner::LowerLeft, 4, 11},  {4, Corner::UpperLeft, -8, -3},
        {3, Corner::LowerRight, 10, 0}, {4, Corner::LowerLeft, 0, -6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Row) + " " + std::to_string(int(c.Handle)));
        std::vector<PlanePoint> before;
        for (const Corner corner : HandleCorners)
            before.push_back(CornerOnCanvas(c.Row, corner));
        const std::vector<std::string> texts = RowTexts(c.Row);
        const int undo_steps = app().History.UndoSteps();
        const PlanePoint grip = CornerOnCanvas(c.Row, c.Handle);
        // The pointer presses on the pixel under the handle; the corner keeps its offset
        // from the pointer.
        const CollagePart part = c.Handle == Corner::LowerLeft    ? CollagePart::LowerLeft
                                 : c.Handle == Corner::LowerRight ? CollagePart::LowerRight
                                                                  : CollagePart::UpperLeft;
        ASSERT_EQ(Drag(grip, c.Dx, c.Dy), (CollageHit{c.Row, part}));

        for (std::size_t i = 0; i < HandleCorners.size(); ++i) {
            const bool moved = HandleCorners[i] == c.Handle;
            const PlanePoint want = {before[i].X + (moved ? c.Dx : 0),
                                     before[i].Y + (moved ? c.Dy : 0)};
            EXPECT_LT(Distance(CornerOnCanvas(c.Row, HandleCorners[i]), want), 0.5)
                << "handle " << i << (moved ? " (moved)" : " (fixed)");
        }
        EXPECT_NE(RowTexts(c.Row), texts);
        EXPECT_EQ(app().History.UndoSteps(), undo_steps + 1);
        EditUndo(app());
        t.Settle();
        EXPECT_EQ(RowTexts(c.Row), texts) << "undo brings the row back";
        EditRedo(app());
        t.Settle();
    }
}

// In a large window the linear coefficients take five decimals, so a drag can leave b below
// 0,0001, where the field's own notation has an exponent it refuses. The drag writes such a
// value in fixed notation, as a paste does: the table holds what the fields show, and the
// next drag starts from there.
TEST_F(Collage, ACoefficientDraggedNearZeroHoldsTheValueItsFieldShows) {
    t.form().Window.UserResize(1920, 1200);
    Develop(t);
    const ScreenPicture& c = screen();
    // Half a unit in the fourth decimal of b moves a corner by 0,00005 × its y × the scale
    // pixels; beyond a twentieth of a pixel (y × scale > 1000) the drag keeps five decimals.
    const double reach = std::max({-c.Bounds.MinX, c.Bounds.MaxX, -c.Bounds.MinY, c.Bounds.MaxY});
    ASSERT_GT(reach * c.View.Scale, 1000);

    // The upper-left corner lies at (MinX, MaxY) under the map, so a travel of 10 pixels to
    // the right adds 10 / (scale × height) to b. Typed so that the drag ends at 0,00003.
    const double height = c.Bounds.MaxY - c.Bounds.MinY;
    const FieldId b = FieldOf(2, FieldKind::B);
    t.Type(b, FormatFieldValue(0.00003 - 10 / (c.View.Scale * height)));
    t.Settle();
    const PlanePoint typed = CornerOnCanvas(2, Corner::UpperLeft);
    ASSERT_EQ(Drag(typed, 10, 0), (CollageHit{2, CollagePart::UpperLeft}));

    EXPECT_EQ(t.form().Edit(b).Text(), "0,00003");
    for (int row = 1; row <= t.engine().RowCount; ++row)
        for (FieldId id = ThresholdField(row); id < ThresholdField(row) + 7; ++id)
            EXPECT_EQ(ParseFieldText(t.form().Edit(id).Text()), FieldValue(t.engine(), id))
                << "field " << id << " shows " << t.form().Edit(id).Text();
    const PlanePoint dragged = CornerOnCanvas(2, Corner::UpperLeft);
    EXPECT_LT(Distance(dragged, {typed.X + 10, typed.Y}), 0.5);

    ASSERT_EQ(Drag(dragged, 10, 0), (CollageHit{2, CollagePart::UpperLeft}));
    EXPECT_LT(Distance(CornerOnCanvas(2, Corner::UpperLeft), {typed.X + 20, typed.Y}), 0.5);
}

// The stem's map flattens the leaf onto a line: its lower corners coincide. A handle moved
// back onto that line is refused, and the map stays as the move before left it.
TEST_F(Collage, AHandleOnTheLineOfTheOtherTwoLeavesTheMapAsTheMoveBefore) {
    const PlanePoint grip = CornerOnCanvas(1, Corner::LowerLeft);
    const int x = int(std::floor(grip.X)), y = int(std::floor(grip.Y));
    area().MouseDown(tk::MouseButton::Left, x, y);
    ASSERT_TRUE(collage().Dragging);
    ASSERT_EQ(collage().Grip, (CollageHit{1, CollagePart::LowerLeft}));
    area().MouseMove(x + 10, y);
    t.Advance(20);
    const Coefficients sideways = Row(t.engine(), 1).Map;
    EXPECT_NE(sideways.A, 0);
    area().MouseMove(x, y); // back onto the line of the other two
    t.Advance(20);
    area().MouseUp(tk::MouseButton::Left, x, y);
    t.Settle();
    EXPECT_EQ(Row(t.engine(), 1).Map, sideways);
}

// While the drag lasts nothing refits: the view, the generator and the overflow limit are
// those of before the press; the release refits once, as one drain of the same texts would.
TEST_F(Collage, TheViewStaysFrozenWhileDraggingAndRefitsOnRelease) {
    const EngineState before = t.engine();
    const PictureView overlay_view = screen().View;
    const PlanePoint grip = CornerOnCanvas(2, Corner::UpperLeft);
    const int x = int(std::floor(grip.X)), y = int(std::floor(grip.Y));
    area().MouseDown(tk::MouseButton::Left, x, y);
    for (int step = 1; step <= 5; ++step) {
        area().MouseMove(x + step, y - step);
        t.Advance(30);
        ASSERT_NE(Row(t.engine(), 2).Map, before.Table[1].Map) << "the moves were not committed";
        EXPECT_EQ(ViewOf(t.engine()), ViewOf(before));
        EXPECT_EQ(t.engine().Generator.State, before.Generator.State);
        EXPECT_EQ(t.engine().OverflowLimit, before.OverflowLimit);
        EXPECT_EQ(screen().View, overlay_view);
    }
    area().MouseUp(tk::MouseButton::Left, x + 5, y - 5);
    EXPECT_EQ(screen().View, overlay_view) << "the overlay keeps the picture's view";
    EngineState fitted = before;
    fitted.Table = t.engine().Table;
    fitted.Scale = FitView(fitted, area().Width(), area().Height());
    EXPECT_EQ(ViewOf(t.engine()), ViewOf(fitted));
    EXPECT_EQ(t.engine().Generator.State, fitted.Generator.State);
}

// A drag leaves the program exactly where typing its final texts would: the same table, view
// and generator, so the next picture is the same.
TEST_F(Collage, AfterADragEverythingIsAsIfItsTextsHadBeenTyped) {
    TestApp typed;
    Develop(typed);

    Drag(CornerOnCanvas(2, Corner::UpperLeft), 5, -4);
    for (FieldId id = 1; id <= FieldCount; ++id)
        if (typed.form().Edit(id).Text() != t.form().Edit(id).Text())
            typed.Type(id, t.form().Edit(id).Text());
    typed.Settle();

    EXPECT_EQ(t.engine().Table, typed.engine().Table);
    EXPECT_EQ(t.engine().Generator.State, typed.engine().Generator.State);
    EXPECT_EQ(ViewOf(t.engine()), ViewOf(typed.engine()));
    Develop(t);
    Develop(typed);
    EXPECT_TRUE(area().Canvas().SamePixels(typed.form().PaintBox1_list.Canvas()));
    EXPECT_EQ(t.engine().Generator.State, typed.engine().Generator.State);
}

// While dragging, the drawing area shows the table being edited in the frozen view, drawn
// from a copy of the generator; after the release the preview stays until the next picture.
TEST_F(Collage, ThePreviewIsTheEditedTableInThePicturesView) {
    const tk::Raster picture = area().Canvas();
    const PlanePoint grip = CornerOnCanvas(2, Corner::LowerRight);
    const int x = int(std::floor(grip.X)), y = int(std::floor(grip.Y));
    area().MouseDown(tk::MouseButton::Left, x, y);
    area().MouseMove(x + 20, y - 10);
    t.Advance(30);
    const tk::Raster expected =
        ExpectedPreview(t.engine(), screen().View, area().Width(), area().Height());
    EXPECT_FALSE(area().Canvas().SamePixels(picture));
    EXPECT_TRUE(area().Canvas().SamePixels(expected));
    EXPECT_TRUE(app().BackBuffer.SamePixels(expected));
    area().MouseUp(tk::MouseButton::Left, x + 20, y - 10);
    t.Settle();
    t.Advance(3000); // the once-a-second repaint leaves it
    EXPECT_TRUE(area().Canvas().SamePixels(expected));
    Develop(t);
    EXPECT_FALSE(area().Canvas().SamePixels(expected));
}

// The preview shows the picture it stands for in that picture's look, whatever the next
// picture's look is to be; the maps' outlines over it are as they are over a plain one.
TEST(CollageInALook, ThePreviewIsDrawnInThePicturesLook) {
    const LookChoice looks[] = {
        {.Colours = Colouring::ByMaps, .Palette = 3},
        {.Colours = Colouring::ByLastMap, .Palette = 1, .Density = true, .Smoothing = 2},
    };
    TestApp plain;
    Develop(plain);
    ToggleCollage(plain.app());
    const std::vector<tk::OverlayShape> outlines = plain.form().PaintBox1_list.Overlay();
    ASSERT_FALSE(outlines.empty());
    for (const LookChoice& choice : looks) {
        SCOPED_TRACE(choice);
        TestApp t;
        ChooseLook(t.app(), choice.Chosen());
        Develop(t);
        ToggleCollage(t.app());
        ChooseLook(t.app(), Look());
        tk::PaintBox& area = t.form().PaintBox1_list;
        EXPECT_EQ(area.Overlay(), outlines);
        const ScreenPicture& screen = t.app().Screen;
        const PlanePoint grip =
            ToCanvas(screen.View,
                     Apply(Row(t.engine(), 2).Map, CornerOf(screen.Bounds, Corner::LowerRight)));
        const int x = int(std::floor(grip.X)), y = int(std::floor(grip.Y));
        area.MouseDown(tk::MouseButton::Left, x, y);
        area.MouseMove(x + 20, y - 10);
        t.Advance(30);
        ASSERT_FALSE(t.app().Collage.Preview.InProgress());
        const tk::Raster expected =
            ExpectedPreview(t.engine(), screen.View, area.Width(), area.Height(), choice.Chosen());
        EXPECT_TRUE(area.Canvas().SamePixels(expected));
        EXPECT_TRUE(t.app().BackBuffer.SamePixels(expected));
        area.MouseUp(tk::MouseButton::Left, x + 20, y - 10);
    }
}

// The last preview of a drag is the same whether its moves were committed one by one or all
// at the release, when the view has been refitted already.
TEST_F(Collage, ThePreviewDoesNotDependOnWhenTheMovesWereCommitted) {
    TestApp at_once;
    Develop(at_once);
    ToggleCollage(at_once.app());
    const PlanePoint grip = CornerOnCanvas(3, Corner::UpperLeft);
    const int x = int(std::floor(grip.X)), y = int(std::floor(grip.Y));
    tk::PaintBox& other = at_once.form().PaintBox1_list;
    other.MouseDown(tk::MouseButton::Left, x, y);
    other.MouseMove(x + 3, y + 8);
    other.MouseMove(x + 9, y + 4);
    other.MouseUp(tk::MouseButton::Left, x + 9, y + 4);
    at_once.Advance(20); // the preview follows at the next tick

    Drag(grip, 9, 4, 3);
    EXPECT_EQ(t.engine().Table, at_once.engine().Table);
    EXPECT_TRUE(app().BackBuffer.SamePixels(at_once.app().BackBuffer));
}

TEST_F(Collage, TabSelectsTheMapsInTurnAndLeavesAfterTheLast) {
    for (int row = 1; row <= 4; ++row) {
        EXPECT_TRUE(area().KeyDown(tk::BoxKey::Tab, false));
        EXPECT_EQ(collage().Selected, row);
        EXPECT_TRUE(area().Overlay().back().Emphasised) << "the selected map is drawn last";
        EXPECT_EQ(area().Overlay().back().Label, std::to_string(row));
        EXPECT_NE(area().AccessibleDescription().find("строки " + std::to_string(row)),
                  std::string::npos)
            << area().AccessibleDescription();
        EXPECT_EQ(t.form().Edit(FieldOf(row, FieldKind::A)).BackColor(),
                  FieldTint(area().Overlay().back().Colour));
    }
    EXPECT_FALSE(area().KeyDown(tk::BoxKey::Tab, false)) << "the focus moves on";
    EXPECT_EQ(collage().Selected, 0);
    EXPECT_EQ(t.form().Edit(FieldOf(4, FieldKind::A)).BackColor(), tk::White);
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::BackTab, false));
    EXPECT_EQ(collage().Selected, 4);
    ToggleCollage(app());
    EXPECT_EQ(t.form().Edit(FieldOf(4, FieldKind::A)).BackColor(), tk::White);
}

// The description tells where the selected map sends the rectangle's corners.
TEST_F(Collage, TheScreenReaderHearsTheSelectedMapsCorners) {
    area().KeyDown(tk::BoxKey::Tab, false);
    area().KeyDown(tk::BoxKey::Tab, false);
    const PlanePoint lower_left =
        Apply(Row(t.engine(), 2).Map, CornerOf(screen().Bounds, Corner::LowerLeft));
    const std::string description = area().AccessibleDescription();
    EXPECT_NE(description.find("Выбрано отображение строки 2: левый нижний угол (" +
                               FormatRounded(lower_left.X, 3) + "; " +
                               FormatRounded(lower_left.Y, 3) + "), правый нижний ("),
              std::string::npos)
        << description;
    EXPECT_EQ(description.find("Масштаб"), 0u) << "the picture's own description comes first";
}

// Each press commits at once; presses that follow one another are one undo step.
TEST_F(Collage, ArrowKeysMoveTheSelectedMapByAPixel) {
    area().KeyDown(tk::BoxKey::Tab, false);
    area().KeyDown(tk::BoxKey::Tab, false);
    area().KeyDown(tk::BoxKey::Tab, false);
    ASSERT_EQ(collage().Selected, 3);
    const Coefficients start = Row(t.engine(), 3).Map;
    const PlanePoint corner = CornerOnCanvas(3, Corner::LowerLeft);
    const int undo_steps = app().History.UndoSteps();
    struct Press {
        tk::BoxKey Key;
        bool Shift;
        double Dx, Dy;
    };
    const Press presses[] = {{tk::BoxKey::Right, false, 1, 0},
                             {tk::BoxKey::Right, false, 2, 0},
                             {tk::BoxKey::Up, true, 2, -10},
                             {tk::BoxKey::Left, false, 1, -10},
                             {tk::BoxKey::Down, false, 1, -9}};
    double tolerance = 0;
    for (const Press& p : presses) {
        // Each press rounds e and f to the decimals of a twentieth of a pixel.
        tolerance += 0.05;
        const std::uint64_t generator = t.engine().Generator.State;
        EXPECT_TRUE(area().KeyDown(p.Key, p.Shift));
        EXPECT_TRUE(app().Queue.Empty()) << "committed at once";
        EXPECT_NE(t.engine().Generator.State, generator) << "refitted as after any commit";
        const PlanePoint now = CornerOnCanvas(3, Corner::LowerLeft);
        EXPECT_NEAR(now.X - corner.X, p.Dx, tolerance);
        EXPECT_NEAR(now.Y - corner.Y, p.Dy, tolerance);
        t.Advance(20);
    }
    EXPECT_EQ(app().History.UndoSteps(), undo_steps + 1);
    EditUndo(app());
    t.Settle();
    EXPECT_EQ(Row(t.engine(), 3).Map, start);
}

TEST_F(Collage, TheOverlayGivesWayToAPictureInProgress) {
    t.form().Button1_Start.Click();
    EXPECT_TRUE(area().Overlay().empty());
    EXPECT_FALSE(area().KeyDown(tk::BoxKey::Tab, false)) << "no map to select";
    area().MouseDown(tk::MouseButton::Left, 150, 200);
    EXPECT_FALSE(collage().Dragging);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }));
    EXPECT_EQ(area().Overlay().size(), 4u);
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Tab, false));
    EXPECT_EQ(collage().Selected, 1);
}
