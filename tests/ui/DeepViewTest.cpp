// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/DeepView.h"
#include "develop/Develop.h"
#include "editing/TableText.h"
#include "engine/BigCopy.h"
#include "engine/Picture.h"
#include "engine/View.h"
#include "engine/Zoom.h"
#include "support/DeepViews.h"
#include "support/Developed.h"
#include "support/PlainFill.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"
#include "ui/ViewFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The default leaf developed once, then zoomed into its tip notch by notch: before each notch the
// pointer is moved to the pixel the tip lies in, so that the view closes in on the tip itself
// however deep it goes.
struct DeepWindow : ViewFixture {
    // `notches` notches of the wheel at the model point `point`, or at the leaf's tip; false once
    // the zoom stops at its limit.
    bool ZoomAtTheTip(int notches) { return ZoomAt(PointOf(DeepTables()[0]), notches); }
    bool ZoomAt(PlanePoint point, int notches) {
        for (int notch = 0; notch < notches; ++notch) {
            const PlanePoint at = ToCanvas(ShownView(app()), point);
            const int notes = t.form().Window.NotesShown();
            area().Wheel(1, int(std::floor(at.X)), int(std::floor(at.Y)));
            t.Advance(16);
            if (t.form().Window.NotesShown() != notes)
                return false;
        }
        return true;
    }

    // The picture on screen developed again from its record by the engine alone, on bitmaps of
    // the area's size.
    Developed EnginesPicture() {
        Developed d = Fresh(app().Screen.Start, area().Width(), area().Height());
        d.Screen.Fill(tk::SystemColor::ButtonFace);
        d.Back.Fill(tk::SystemColor::ButtonFace);
        DevelopRest(d.Engine, d.On());
        return d;
    }
};

} // namespace

// Thirteen notches into the leaf's tip, 18 times the fit's scale, and the window draws the view
// from its words: the picture's record says so by the fit's scale it carries, the picture is
// the one the engine alone develops from that record, full with at least half its iterations
// landing; twelve notches, 15 times, still count the chaos game's own points that land.
TEST_F(DeepWindow, FromSixteenTimesTheFitOnItsPictureIsTheEnginesFromItsWords) {
    const double fitted = app().Screen.View.Scale;
    ASSERT_TRUE(ZoomAtTheTip(12));
    Rest();
    EXPECT_EQ(app().Screen.Start.FittedScale, fitted);
    EXPECT_FALSE(DeepEnough(app().Screen.Start));
    EngineState landing = app().Screen.Start;
    ResetPicture(landing, 0);
    EXPECT_TRUE(area().Canvas().SamePixels(FillPlainly(landing, area().Width(), area().Height())));

    ASSERT_TRUE(ZoomAtTheTip(1));
    Rest();
    const EngineState& start = app().Screen.Start;
    EXPECT_EQ(start.FittedScale, fitted);
    EXPECT_DOUBLE_EQ(start.Scale, fitted * std::pow(ZoomStep, 13));
    EXPECT_TRUE(DeepEnough(start));
    const Developed engine = EnginesPicture();
    ASSERT_TRUE(WordsInUse(engine.Engine));
    EXPECT_TRUE(area().Canvas().SamePixels(engine.Screen));
    EXPECT_TRUE(app().BackBuffer.SamePixels(engine.Back));
    EXPECT_EQ(app().Screen.Bounds, BoundsOf(engine.Engine));
    EXPECT_EQ(t.engine().Generator.State, engine.Engine.Generator.State);
    EXPECT_EQ(engine.Engine.PointsDone, start.PointCount);
    EXPECT_LE(engine.Engine.PointsIterated, 2 * std::int64_t(start.PointCount));
    EXPECT_EQ(t.form().CGauge1.Text(), "Точек в окне: 70000 — за " +
                                           std::to_string(engine.Engine.PointsIterated) +
                                           " итераций");
}

// A million points deep in the tip, developed by the window with its workers, are the engine's
// alone; and the refit after them fits the attractor, so that "Вписать" and the zoom's limits
// stay the leaf's.
TEST_F(DeepWindow, AMillionPointsDeepAreTheEnginesAndTheFitStaysTheLeafs) {
    t.form().Edit_Point.UserEdit("1000000");
    t.Settle();
    Develop();
    const PictureView fitted = app().View.Zoomed ? app().View.Fitted : app().Screen.View;
    const PictureBounds leaf = app().Screen.Bounds;
    ASSERT_TRUE(ZoomAtTheTip(60));
    Rest();
    ASSERT_TRUE(DeepEnough(app().Screen.Start));
    const Developed engine = EnginesPicture();
    ASSERT_TRUE(WordsInUse(engine.Engine));
    EXPECT_TRUE(app().BackBuffer.SamePixels(engine.Back));
    EXPECT_EQ(app().Screen.Bounds, BoundsOf(engine.Engine));
    EXPECT_EQ(engine.Engine.PointsDone, 1000000);
    if (ParallelDevelop::DefaultWorkers() > 0) {
        EXPECT_GT(app().Parallel.Counts().Taken, 0) << "the workers drew it";
    }
    EXPECT_NEAR(app().View.Fitted.Scale / fitted.Scale, 1.0, 0.05);
    const ZoomLimits before = LimitsOf(leaf, area().Width(), area().Height());
    const ZoomLimits after = LimitsOf(app().Screen.Bounds, area().Width(), area().Height());
    EXPECT_NEAR(after.DeepestScale / before.DeepestScale, 1.0, 0.05);
}

// The wheel goes as deep as the doubles place a point within a pixel (Zoom.h), and a view
// there is still drawn from its words, and fills.
TEST_F(DeepWindow, TheZoomReachesItsLimitWithTheWords) {
    const ZoomLimits limits = LimitsOf(app().Screen.Bounds, area().Width(), area().Height());
    EXPECT_FALSE(ZoomAtTheTip(400)) << "the zoom stops";
    EXPECT_GT(app().View.View.Scale / app().View.Fitted.Scale, 1e9);
    EXPECT_EQ(t.form().Window.Note(), Texts::ZoomTooDeep);
    EXPECT_GT(app().View.View.Scale * ZoomStep, limits.DeepestScale);
    Rest();
    ASSERT_TRUE(DeepEnough(app().Screen.Start));
    const Developed engine = EnginesPicture();
    EXPECT_TRUE(WordsInUse(engine.Engine));
    EXPECT_TRUE(area().Canvas().SamePixels(engine.Screen));
    EXPECT_EQ(engine.Engine.PointsDone, app().Screen.Start.PointCount);
    EXPECT_LE(engine.Engine.PointsIterated, 2 * std::int64_t(app().Screen.Start.PointCount));
}

// Where a deep view cannot be drawn from its words it fills as closer in, and the gauge and the
// drawing area's description say why: a map that does not contract, and ten maps over one
// another, whose words in a deep view are more than the search keeps.
TEST_F(DeepWindow, AViewItsWordsCannotDrawSaysWhy) {
    // Row 3 a rotation by a right angle: b = -1, c = 1, a = d = 0.
    t.Type(7 * 3 - 5, "0");
    t.Type(7 * 3 - 4, "-1");
    t.Type(7 * 3 - 2, "1");
    t.Type(7 * 3 - 1, "0");
    t.Settle();
    Develop();
    ASSERT_TRUE(ZoomAtTheTip(14));
    Rest();
    ASSERT_TRUE(DeepEnough(app().Screen.Start));
    EngineState landing = app().Screen.Start;
    ResetPicture(landing, 0);
    EXPECT_TRUE(area().Canvas().SamePixels(FillPlainly(landing, area().Width(), area().Height())));
    const std::string gauge = t.form().CGauge1.Text();
    EXPECT_TRUE(gauge.ends_with(". Медленно: отображение 3 не сжимает")) << gauge;
    EXPECT_NE(area().AccessibleDescription().find(gauge), std::string::npos)
        << area().AccessibleDescription();

    // Once the view is back to the fit, the words go from the gauge.
    FitViewClick(app());
    Rest();
    EXPECT_EQ(t.form().CGauge1.Text(), "");

    // Ten maps over one another, whose first holds the origin still.
    EngineState ten;
    ten.Table = TenMapsOverOneAnother();
    ten.RowCount = MaxRows;
    ten.PointCount = 7000;
    t.Clipboard.SetText(FormatTableText(ten));
    PasteTable(app());
    t.Settle();
    Develop();
    ASSERT_TRUE(ZoomAt({0, 0}, 14));
    Rest();
    ASSERT_TRUE(DeepEnough(app().Screen.Start));
    landing = app().Screen.Start;
    ResetPicture(landing, 0);
    EXPECT_TRUE(area().Canvas().SamePixels(FillPlainly(landing, area().Width(), area().Height())));
    EXPECT_TRUE(
        t.form().CGauge1.Text().ends_with(". Медленно: в окне слишком много частей фрактала"))
        << t.form().CGauge1.Text();
}

// A big copy develops the picture on screen again from its record at twice the scale, and the
// fit it carries is twice as fine too: a copy of a view short of 16 times the fit counts the chaos
// game's own points, as its picture did, and one of a deep view is drawn from its words.
TEST_F(DeepWindow, ABigCopyDrawsByThePicturesRule) {
    for (const int notches : {12, 1}) {
        SCOPED_TRACE(notches);
        ASSERT_TRUE(ZoomAtTheTip(notches));
        Rest();
        const bool deep = DeepEnough(app().Screen.Start);
        EXPECT_EQ(deep, notches == 1);
        const EngineState copy = BigCopyStart(app().Screen.Start, 2);
        EXPECT_EQ(DeepEnough(copy), deep);
        Developed expected = Fresh(copy, 2 * area().Width(), 2 * area().Height());
        expected.Screen.Fill(tk::SystemColor::ButtonFace);
        expected.Back.Fill(tk::SystemColor::ButtonFace);
        DevelopRest(expected.Engine, expected.On());
        EXPECT_EQ(WordsInUse(expected.Engine) != nullptr, deep);
        area().ChooseMenuItem(int(MenuId::BigCopyFirst) + 2);
        ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
        EXPECT_TRUE(t.Clipboard.Image().SamePixels(expected.Back));
    }
}
