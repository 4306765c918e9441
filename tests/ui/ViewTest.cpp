// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "engine/BigCopy.h"
#include "engine/Collage.h"
#include "engine/Look.h"
#include "engine/Picture.h"
#include "engine/ViewFit.h"
#include "engine/Zoom.h"
#include "support/PlainFill.h"
#include "support/PlainRender.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"
#include "ui/ViewFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The default leaf developed once; then zooms and pans with the wheel, the buttons and the
// keys of the drawing area, each followed by its picture once the pointer rests.
struct View : ViewFixture {
    void Wheel(int notches, int x, int y) {
        area().Wheel(notches, x, y);
        t.Advance(16);
    }

    void MiddleDrag(int x, int y, int dx, int dy) {
        area().MouseDown(tk::MouseButton::Middle, x, y);
        for (int step = 1; step <= 4; ++step) {
            area().MouseMove(x + dx * step / 4, y + dy * step / 4);
            t.Advance(16);
        }
        area().MouseUp(tk::MouseButton::Middle, x + dx, y + dy);
    }

    PictureView EngineView() { return ViewOf(t.engine()); }
};

void ExpectSameView(const PictureView& got, const PictureView& want, double tolerance = 0) {
    EXPECT_NEAR(got.Scale, want.Scale, tolerance * want.Scale);
    EXPECT_NEAR(got.OffsetX, want.OffsetX, tolerance);
    EXPECT_NEAR(got.OffsetY, want.OffsetY, tolerance);
}

} // namespace

// Four notches at a point of the leaf: the model point under the pointer stays under it, the
// scale caption shows the new scale at once, the previews leave the program's generator alone,
// and the picture that follows is the plain rules' points that land in the view.
TEST_F(View, FourWheelNotchesZoomAtThePointerAndThePictureFillsTheView) {
    const PictureView before = app().Screen.View;
    ASSERT_EQ(before.Scale, 30) << "the leaf's fit, which the captions below are worked from";
    const PlanePoint at = {200.5, 60.5};
    const PlanePoint held = ToModel(before, at);
    const std::uint64_t generator = t.engine().Generator.State;
    for (int notch = 0; notch < 4; ++notch)
        Wheel(1, 200, 60);
    EXPECT_TRUE(view().Zoomed);
    EXPECT_DOUBLE_EQ(view().View.Scale, 30 * 1.25 * 1.25 * 1.25 * 1.25);
    const PlanePoint now = ToCanvas(view().View, held);
    EXPECT_NEAR(now.X, at.X, 1e-9);
    EXPECT_NEAR(now.Y, at.Y, 1e-9);
    // 30 × 1.25⁴ = 73.2421875, to four digits.
    EXPECT_EQ(t.form().Label1_mashtab.Caption(), "Масштаб 1:73,24пикселам");
    EXPECT_EQ(t.engine().Generator.State, generator) << "a preview draws from a copy";

    // The preview is the picture to come: the same view, from the same generator.
    EngineState expected = t.engine();
    ResetPicture(expected, 0);
    const tk::Raster picture = FillPlainly(expected, area().Width(), area().Height());
    EXPECT_TRUE(area().Canvas().SamePixels(picture));
    EXPECT_FALSE(t.form().Timer3.Enabled()) << "the picture waits for the pointer to rest";
    Rest();
    EXPECT_TRUE(area().Canvas().SamePixels(picture));
    EXPECT_TRUE(app().BackBuffer.SamePixels(picture));
    EXPECT_EQ(t.engine().Generator.State, expected.Generator.State);
    EXPECT_EQ(app().Screen.View, view().View);
    ASSERT_EQ(expected.PointsDone, expected.PointCount) << "four notches fill the view";
    EXPECT_EQ(t.form().CGauge1.Text(),
              "Точек в окне: 70000 — за " + std::to_string(expected.PointsIterated) + " итераций");
    EXPECT_EQ(t.form().Label1_mashtab.Caption(), "Масштаб 1:73,24пикселам");
}

// While the view is the user's, the refit after a picture, the fit after a commit and a resize
// leave it alone; they only note the fit, which "Вписать" brings back with a plain picture in
// it, after which the refit is the program's again.
TEST_F(View, TheFitsLeaveAZoomedViewAloneAndFitBringsThemBack) {
    const int width = area().Width(), height = area().Height();
    Wheel(2, 150, 150);
    Rest();
    const PictureView zoomed = view().View;
    EngineState refit = t.engine();
    RefitView(refit, width, height);
    ExpectSameView(EngineView(), zoomed);
    ExpectSameView(view().Fitted, ViewOf(refit));

    // A commit: its fit takes the same draws as ever, and the view stays.
    const Random before_commit = t.engine().Generator;
    t.Type(ThresholdField(2) + 1, "0,84");
    t.Settle();
    EngineState fit = t.engine();
    fit.Generator = before_commit;
    fit.Scale = FitView(fit, width, height);
    EXPECT_EQ(t.engine().Generator.State, fit.Generator.State);
    ExpectSameView(EngineView(), zoomed);
    ExpectSameView(view().Fitted, ViewOf(fit));
    // Two notches from 30: 46.875.
    EXPECT_EQ(t.form().Label1_mashtab.Caption(), "Масштаб 1:46,88пикселам");

    t.form().Window.UserResize(t.form().Window.Width() + 40, t.form().Window.Height() + 20);
    ExpectSameView(EngineView(), zoomed);
    EXPECT_TRUE(t.engine().FillsView);
    const PictureView fitted = view().Fitted;

    const auto menu = area().ContextMenu();
    const auto item = std::ranges::find(menu, int(MenuId::Fit), &tk::MenuItem::Id);
    ASSERT_NE(item, menu.end());
    EXPECT_EQ(item->Text, "Вписать");
    EXPECT_EQ(item->Shortcut, "Home");
    EXPECT_TRUE(item->Enabled);
    area().ChooseMenuItem(int(MenuId::Fit));
    EXPECT_FALSE(view().Zoomed);
    ExpectSameView(EngineView(), fitted);
    EXPECT_FALSE(t.engine().FillsView);
    EngineState plain = t.engine();
    ResetPicture(plain, 0);
    tk::Raster picture(width + 40, height + 20), back(width + 40, height + 20);
    picture.Fill(tk::SystemColor::ButtonFace);
    back.Fill(tk::SystemColor::ButtonFace);
    RenderPlainly(plain, 1, plain.PointCount, picture, back);
    EXPECT_TRUE(t.Clock.RunUntil([&] { return t.form().Timer3.Enabled(); }, 110))
        << "the fit's picture starts at the edit timer's next tick";
    Rest();
    EXPECT_TRUE(area().Canvas().SamePixels(picture));
    EXPECT_EQ(app().Screen.View, fitted);
    RefitView(plain, area().Width(), area().Height());
    ExpectSameView(EngineView(), ViewOf(plain));
    EXPECT_EQ(t.form().CGauge1.Text(), "") << "a plain picture's gauge shows its percentage";
    const auto after = area().ContextMenu();
    EXPECT_FALSE(std::ranges::find(after, int(MenuId::Fit), &tk::MenuItem::Id)->Enabled);
}

// Each of these goes back to the fit, for the reason the README gives; an edit does not.
TEST(ViewBack, ARunUndoAPasteAndTheExamplesGoBackToTheFitAnEditDoesNot) {
    struct Case {
        std::string Name;
        std::function<void(TestApp&)> Act;
        bool Fits;
    };
    const std::vector<Case> cases = {
        {"a continuous run",
         [](TestApp& t) {
             t.form().Button_povtor.Click();
             t.Clock.RunUntil([&] { return t.form().Timer3.Enabled(); }, 1000);
             t.form().Button_povtor.Click();
         },
         true},
        {"undo", [](TestApp& t) { EditUndo(t.app()); }, true},
        {"a paste",
         [](TestApp& t) {
             t.Clipboard.SetText(FormatTableText(t.engine()));
             PasteTable(t.app());
         },
         true},
        {"an example", [](TestApp& t) { t.form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(5)); },
         true},
        {"an edit", [](TestApp& t) { t.Type(ThresholdField(3) + 2, "-0,25"); }, false},
        {"Изменить", [](TestApp& t) { t.form().Button_variant.Click(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        t.Settle();
        t.Type(ThresholdField(2) + 1, "0,84");
        t.Settle();
        t.form().Button1_Start.Click();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
        t.form().PaintBox1_list.Wheel(3, 100, 100);
        t.Advance(300);
        ASSERT_TRUE(t.Clock.RunUntil(
            [&] { return !t.form().Timer3.Enabled() && !ViewChangePending(t.app()); }, 100000));
        ASSERT_TRUE(t.app().View.Zoomed);
        c.Act(t);
        t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000);
        t.Settle();
        EXPECT_EQ(t.app().View.Zoomed, !c.Fits);
        if (!c.Fits)
            continue;
        EXPECT_FALSE(t.engine().FillsView);
        t.form().Button1_Start.Click();
        t.Advance(1);
        EXPECT_FALSE(t.app().Screen.Start.FillsView) << "the next picture is plain";
    }
}

// A pan by the middle button moves the view by the pixels dragged: the picture after it is,
// point for point, the one the same draws make in the view before it, moved by those pixels.
TEST_F(View, AMiddleButtonDragMovesThePictureByTheDraggedPixels) {
    Wheel(3, 120, 120);
    Rest();
    const PictureView before = view().View;
    const int dx = 37, dy = -23;
    MiddleDrag(160, 160, dx, dy);
    EXPECT_EQ(view().View, PanBy(before, dx, dy));
    Rest();

    // The same draws in the view before the pan.
    const int width = area().Width(), height = area().Height();
    const int mx = std::abs(dx), my = std::abs(dy);
    const tk::Raster old_view = FillWithMargin(app().Screen.Start, before, width, height, mx, my,
                                               t.engine().PointsIterated);
    const tk::Color colour = t.engine().PointColor;
    int lit = 0, moved = 0, left_behind = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool shown = area().Canvas().GetPixel(x, y) == colour;
            const bool was = old_view.GetPixel(x - dx + mx, y - dy + my) == colour;
            lit += shown;
            moved += shown && was;
            left_behind += was && !shown;
        }
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(moved, lit) << "every point shown is one of the old view's, moved";
    EXPECT_EQ(left_behind, 0) << "and every one of those is shown";
}

// A click of any button gives the drawing area the focus, as Tab does, for every picture: the
// view's keys are there with the maps off as with them on, and while a picture develops.
TEST_F(View, AClickGivesTheAreaTheFocusWithTheMapsOnOrOff) {
    EXPECT_TRUE(area().TakesKeys());
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.form().Timer3.Enabled(); }, 1000));
    EXPECT_TRUE(area().TakesKeys()) << "while a picture develops";
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    ToggleCollage(app());
    ASSERT_EQ(area().Overlay().size(), 4u);
    EXPECT_TRUE(area().TakesKeys());
    ToggleCollage(app());
    ASSERT_TRUE(area().Overlay().empty());
    EXPECT_TRUE(area().TakesKeys());
}

// With the area focused: + and - zoom at its middle, the arrows pan by a tenth of it (a pixel
// with Shift) while the maps are not shown and move the selected map while they are, Space held
// turns the left button's drag into a pan, and Home fits.
TEST_F(View, TheKeysZoomAtTheMiddlePanAndFit) {
    const PictureView start = app().Screen.View;
    const PlanePoint middle = {area().Width() * 0.5, area().Height() * 0.5};
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::ZoomIn, false));
    ExpectSameView(view().View, ZoomAt(start, middle, ZoomStep));
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::ZoomOut, false));
    ExpectSameView(view().View, start, 1e-12);
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Right, false));
    const double tenth_x = std::round(area().Width() * 0.1);
    ExpectSameView(view().View, PanBy(start, -tenth_x, 0), 1e-12);
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Up, true));
    ExpectSameView(view().View, PanBy(start, -tenth_x, 1), 1e-12);
    Rest();

    ToggleCollage(app());
    ASSERT_EQ(area().Overlay().size(), 4u);
    const PictureView shown = view().View;
    const TransformTable table = t.engine().Table;
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Tab, false));
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Right, false));
    t.Settle();
    EXPECT_NE(t.engine().Table, table) << "the arrow moved the selected map";
    EXPECT_EQ(view().View, shown);
    EXPECT_EQ(EngineView(), shown) << "its commit's fit left the view alone";

    // Space held: the left button pans instead of taking a map.
    const PlanePoint corner = ToCanvas(
        shown, Apply(Row(t.engine(), 2).Map, CornerOf(app().Screen.Bounds, Corner::UpperLeft)));
    const int x = int(corner.X), y = int(corner.Y);
    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Space, false));
    area().MouseDown(tk::MouseButton::Left, x, y);
    EXPECT_FALSE(app().Collage.Dragging);
    area().MouseMove(x + 10, y);
    area().MouseUp(tk::MouseButton::Left, x + 10, y);
    area().KeyUp(tk::BoxKey::Space);
    EXPECT_EQ(view().View, PanBy(shown, 10, 0));
    Rest();
    area().MouseDown(tk::MouseButton::Left, x + 10, y);
    EXPECT_TRUE(app().Collage.Dragging) << "without Space the left button takes the map again";
    area().MouseUp(tk::MouseButton::Left, x + 10, y);
    t.Settle();

    EXPECT_TRUE(area().KeyDown(tk::BoxKey::Home, false));
    EXPECT_FALSE(view().Zoomed);
    Rest();
    EXPECT_FALSE(app().Screen.Start.FillsView);
}

// Past a pixel spacing of a 10^12th of the leaf the wheel stops, with a note, and so it does
// farther out than a view a thousand times the leaf's size.
TEST_F(View, TheZoomStopsAtWhatDoublesCanDrawWithANote) {
    const ZoomLimits limits = LimitsOf(app().Screen.Bounds, area().Width(), area().Height());
    const int notes = t.form().Window.NotesShown();
    Wheel(200, 160, 160);
    EXPECT_EQ(t.form().Window.NotesShown(), notes + 1);
    EXPECT_EQ(t.form().Window.Note(), Texts::ZoomTooDeep);
    EXPECT_LE(view().View.Scale, limits.DeepestScale);
    EXPECT_GT(view().View.Scale * ZoomStep, limits.DeepestScale);
    Wheel(-400, 160, 160);
    EXPECT_EQ(t.form().Window.Note(), Texts::ZoomTooFar);
    EXPECT_GE(view().View.Scale, limits.FarthestScale);
    EXPECT_LT(view().View.Scale / ZoomStep, limits.FarthestScale);
}

// A large attractor zoomed out notch by notch keeps four significant digits in its scale caption,
// below 1 as above it, as printf's %.4g writes them with the decimal comma.
TEST_F(View, TheScaleCaptionKeepsFourDigitsFarOut) {
    t.Type(7 * 2, "160"); // row 2's f: the leaf grows a hundred times
    t.Settle();
    Develop();
    double least = app().Screen.View.Scale;
    for (int notch = 0; notch < 60 && t.form().Window.NotesShown() == 0; ++notch) {
        Wheel(-1, 160, 160);
        const double scale = view().View.Scale;
        least = std::min(least, scale);
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.4g", scale);
        std::string expected = digits;
        std::replace(expected.begin(), expected.end(), '.', ',');
        SCOPED_TRACE(expected);
        EXPECT_EQ(t.form().Label1_mashtab.Caption(), "Масштаб 1:" + expected + "пикселам");
    }
    EXPECT_LT(least, 0.0005) << "the caption's digits were lost below this";
}

// A view beside the leaf holds nothing and would iterate 1000 times the count: "Остановить"
// ends it at the next tick, and the gauge says how far it came.
TEST_F(View, StopAnswersWithinATickInAViewThatNeverFills) {
    t.engine().ChunkSize = 100000;
    MiddleDrag(160, 160, 3000, 0);
    t.Advance(300);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.form().Timer3.Enabled(); }, 1000));
    t.Advance(5);
    ASSERT_TRUE(t.form().Timer3.Enabled());
    EXPECT_EQ(t.form().Button1_Start.Caption(), "Остановить");
    const std::string text = t.form().CGauge1.Text();
    EXPECT_TRUE(text.starts_with("Точек в окне: 1 из 70000, итераций: ")) << text;
    EXPECT_TRUE(text.ends_with(" из 70000000")) << text;
    t.form().Button1_Start.Click();
    t.Advance(1);
    EXPECT_FALSE(t.form().Timer3.Enabled());
    EXPECT_EQ(t.form().Button1_Start.Caption(), "Проявить");
}

// A big copy copies the zoomed view: the picture on screen from its start, at twice the scale,
// filling its view with four times the points.
TEST_F(View, ABigCopyCopiesTheZoomedView) {
    t.engine().ChunkSize = 100000;
    Wheel(4, 200, 60);
    Rest();
    EngineState copy = BigCopyStart(app().Screen.Start, 2);
    ASSERT_TRUE(copy.FillsView);
    const tk::Raster expected = FillPlainly(copy, 2 * area().Width(), 2 * area().Height());
    area().ChooseMenuItem(int(MenuId::BigCopyFirst) + 2);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
    EXPECT_TRUE(t.Clipboard.Image().SamePixels(expected));
    EXPECT_TRUE(t.form().CGauge1.Text().starts_with("Точек в окне: 70000")) << "given back";
}

// Every look applies to a zoomed view: toned, coloured by the maps or both, its picture lights
// the plain zoomed picture's pixels and only those.
struct ZoomedLook {
    const char* Name;
    bool Density;
    Colouring Colours;
};

struct ViewInALook : View, testing::WithParamInterface<ZoomedLook> {};

TEST_P(ViewInALook, LightsThePlainZoomedPicturesPixels) {
    const ZoomedLook& c = GetParam();
    if (c.Density)
        ToggleDensity(app());
    ChooseColouring(app(), c.Colours);
    Wheel(4, 200, 60);
    EngineState plain = t.engine();
    ResetPicture(plain, 0);
    const tk::Raster expected = FillPlainly(plain, area().Width(), area().Height());
    Rest();
    ASSERT_EQ(app().Screen.Look.Colours, c.Colours);
    ASSERT_EQ(app().Screen.Look.Density, c.Density);
    for (int y = 0; y < area().Height(); ++y)
        for (int x = 0; x < area().Width(); ++x)
            ASSERT_EQ(area().Canvas().GetPixel(x, y) != tk::SystemColor::ButtonFace,
                      expected.GetPixel(x, y) == plain.PointColor)
                << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Looks, ViewInALook,
                         testing::Values(ZoomedLook{"Toned", true, Colouring::Single},
                                         ZoomedLook{"ByMaps", false, Colouring::ByMaps},
                                         ZoomedLook{"ByLastMapToned", true, Colouring::ByLastMap}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The maps are drawn in the zoomed view and dragged in it; the release's fit leaves it.
TEST_F(View, TheMapsAreDrawnAndDraggedInAZoomedView) {
    Wheel(5, 100, 200);
    Rest();
    ToggleCollage(app());
    const PictureView zoomed = view().View;
    ASSERT_EQ(area().Overlay().size(), 4u);
    const Parallelogram row2 =
        ToCanvas(zoomed, ImageOfBounds(Row(t.engine(), 2).Map, app().Screen.Bounds));
    EXPECT_NEAR(area().Overlay()[1].Outline[0].X, row2[0].X, 1e-9);
    EXPECT_NEAR(area().Overlay()[1].Outline[0].Y, row2[0].Y, 1e-9);

    const double e = Row(t.engine(), 2).Map.E;
    const int x = int(std::floor(row2[0].X + 20)), y = int(std::floor(row2[0].Y - 20));
    area().MouseDown(tk::MouseButton::Left, x, y);
    ASSERT_TRUE(app().Collage.Dragging);
    area().MouseMove(x + 30, y);
    area().MouseUp(tk::MouseButton::Left, x + 30, y);
    t.Settle();
    EXPECT_NEAR(Row(t.engine(), 2).Map.E - e, 30 / zoomed.Scale, 0.5 / zoomed.Scale);
    EXPECT_EQ(EngineView(), zoomed);
}

// A notch of the wheel during a middle-button drag zooms at the pointer, and the drag goes on
// from the zoomed view: the point under the pointer follows it.
TEST_F(View, AWheelNotchDuringAPanKeepsItsZoom) {
    const PictureView start = app().Screen.View;
    area().MouseDown(tk::MouseButton::Middle, 100, 100);
    area().MouseMove(110, 100);
    area().Wheel(1, 110, 100);
    const PlanePoint held = ToModel(view().View, {110.5, 100.5});
    area().MouseMove(130, 90);
    area().MouseUp(tk::MouseButton::Middle, 130, 90);
    EXPECT_DOUBLE_EQ(view().View.Scale, start.Scale * ZoomStep);
    const PlanePoint now = ToCanvas(view().View, held);
    EXPECT_NEAR(now.X, 130.5, 1e-9);
    EXPECT_NEAR(now.Y, 90.5, 1e-9);
}

namespace {

// What the drawing area shows of the picture on screen, and what is said of it.
struct Shown {
    tk::Raster Canvas, Back;
    std::string Caption, Description, Gauge;
    std::int64_t StartedAt = 0;

    explicit Shown(App& app)
        : Canvas(app.Form.PaintBox1_list.Canvas()), Back(app.BackBuffer),
          Caption(app.Form.Label1_mashtab.Caption()),
          Description(app.Form.PaintBox1_list.AccessibleDescription()),
          Gauge(app.Form.CGauge1.Text()), StartedAt(app.Screen.Start.RenderStartClock) {}
};

// `behind`: the look chosen since has more than the picture can show, which its description
// says first.
void ExpectShown(App& app, const Shown& want, bool behind = false) {
    EXPECT_TRUE(app.Form.PaintBox1_list.Canvas().SamePixels(want.Canvas)) << "the screen";
    EXPECT_TRUE(app.BackBuffer.SamePixels(want.Back)) << "the back buffer";
    EXPECT_EQ(app.Form.Label1_mashtab.Caption(), want.Caption);
    EXPECT_EQ(app.Form.PaintBox1_list.AccessibleDescription(),
              behind ? std::string(Texts::LookBehindDescription) + ". " + want.Description
                     : want.Description);
    EXPECT_EQ(app.Form.CGauge1.Text(), want.Gauge);
}

struct LookCase {
    const char* Name;
    bool Density;
    Colouring Colours;
    int Smoothing;
};

void PrintTo(const LookCase& look, std::ostream* out) {
    *out << look.Name;
}

const LookCase PlainLook{"Plain", false, Colouring::Single, 1};

void TakeLook(App& app, const LookCase& look) {
    if (look.Density)
        ToggleDensity(app);
    ChooseColouring(app, look.Colours);
    ChooseSmoothing(app, look.Smoothing);
}

std::string LookName(const testing::TestParamInfo<LookCase>& info) {
    return info.param.Name;
}

} // namespace

// Undo, redo, a paste and an example while a zoom's preview stands on the drawing area give the
// zoom up, and the picture the preview stood in front of comes back: its pixels on the screen and
// in the back buffer, its caption, its gauge and its description, the maps drawn over it in its
// view, and Ctrl+C copies it. None of them starts a picture; a tone moved meanwhile leaves it as
// it is, for its counts went with the preview.
struct ViewGivenUp : testing::TestWithParam<LookCase> {};

TEST_P(ViewGivenUp, ByATableChangeBringsBackTheEarlierPicture) {
    struct Case {
        std::string Name;
        bool UndoFirst; // so that there is a step to redo
        bool Maps;      // drawn over the picture
        std::function<void(TestApp&)> Act;
    };
    const std::vector<Case> cases = {
        {"undo", false, true, [](TestApp& t) { t.form().Window.PressChord(Keys::Undo); }},
        {"redo", true, false, [](TestApp& t) { t.form().Window.PressChord(Keys::Redo); }},
        {"a paste", false, false,
         [](TestApp& t) {
             t.Clipboard.SetText(FormatTableText(t.engine()));
             t.form().Window.PressChord(Keys::Paste);
         }},
        {"an example", false, true,
         [](TestApp& t) { t.form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestApp t;
        App& app = t.app();
        tk::PaintBox& area = t.form().PaintBox1_list;
        t.Settle();
        TakeLook(app, GetParam());
        t.Type(ThresholdField(2) + 1, "0,84");
        t.Settle();
        if (c.UndoFirst) {
            EditUndo(app);
            t.Settle();
        }
        t.form().Button1_Start.Click();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
        t.Settle();
        if (c.Maps)
            ToggleCollage(app);
        const PictureView view = app.Screen.View;
        const PictureBounds bounds = app.Screen.Bounds;
        const Look look = app.Screen.Look;
        const std::string copied = CopiedText(app.Screen);
        const Shown before(app);
        ASSERT_EQ(area.Overlay().empty(), !c.Maps);

        area.Wheel(2, 150, 150);
        t.Advance(16);
        ASSERT_TRUE(ViewChangePending(app));
        ASSERT_FALSE(area.Canvas().SamePixels(before.Canvas)) << "the preview is on screen";
        c.Act(t);
        t.Settle();
        t.Advance(1000);

        EXPECT_FALSE(app.View.Zoomed);
        EXPECT_FALSE(ViewChangePending(app));
        EXPECT_EQ(app.Screen.Start.RenderStartClock, before.StartedAt) << "no picture started";
        // The record is the earlier picture's again, which a copy develops and writes.
        EXPECT_FALSE(app.Screen.Start.FillsView);
        EXPECT_EQ(CopiedText(app.Screen), copied);
        EXPECT_EQ(app.Screen.View, view);
        EXPECT_EQ(app.Screen.Look, look);
        // The pasted text's look is of one colour: a coloured picture is out of date then.
        ExpectShown(app, before, c.Name == "a paste" && GetParam().Colours != Colouring::Single);
        ASSERT_EQ(area.Overlay().empty(), !c.Maps) << "the maps are back over the picture";
        if (c.Maps) {
            const Parallelogram row1 =
                ToCanvas(view, ImageOfBounds(Row(t.engine(), 1).Map, bounds));
            EXPECT_NEAR(area.Overlay()[0].Outline[0].X, row1[0].X, 1e-9);
            EXPECT_NEAR(area.Overlay()[0].Outline[0].Y, row1[0].Y, 1e-9);
        }

        t.form().Window.PressChord(Keys::Copy);
        EXPECT_TRUE(t.Clipboard.Image().SamePixels(before.Back)) << "Ctrl+C";

        t.SliderDialogs.WhileOpen = [](tk::SliderDialog& dialog) {
            dialog.Move(int(ToneSlider::Brightness), 35);
        };
        t.SliderDialogs.Confirm = true;
        area.ChooseMenuItem(int(MenuId::Tone));
        EXPECT_TRUE(area.Canvas().SamePixels(before.Canvas)) << "a tone without counts";
        EXPECT_EQ(t.Exceptions(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, ViewGivenUp,
                         testing::Values(PlainLook, LookCase{"Toned", true, Colouring::Single, 1},
                                         LookCase{"ByMapsSmoothedToned", true, Colouring::ByMaps,
                                                  2}),
                         LookName);

// A picture put back after a resize during the rest stands at the top-left of the larger area,
// as a resize keeps a picture, with the background around it.
TEST_F(View, APicturePutBackAfterAResizeKeepsToTheTopLeft) {
    t.Type(ThresholdField(2) + 1, "0,84");
    t.Settle();
    Develop();
    const tk::Raster before = app().BackBuffer;
    Wheel(2, 150, 150);
    ASSERT_TRUE(view().EarlierKept);
    t.form().Window.UserResize(t.form().Window.Width() + 40, t.form().Window.Height() + 20);
    t.form().Window.PressChord(Keys::Undo);
    t.Settle();
    tk::Raster expected(before.Width() + 40, before.Height() + 20);
    expected.Fill(tk::SystemColor::ButtonFace);
    expected.Draw(0, 0, before);
    EXPECT_TRUE(app().BackBuffer.SamePixels(expected));
    EXPECT_TRUE(area().Canvas().SamePixels(expected));
}

// "Проявить" while a zoom's preview develops starts the picture of the new view, which fulfils
// the zoom: the preview goes, no second picture follows once the pointer has rested, and nothing
// more is drawn over the picture or into its counts.
struct ViewDevelopedInTheRest : View, testing::WithParamInterface<LookCase> {};

TEST_P(ViewDevelopedInTheRest, IsThePictureOfTheNewViewAndTheOnlyOne) {
    TakeLook(app(), GetParam());
    t.engine().ChunkSize = 1000;
    Wheel(4, 200, 60);
    ASSERT_TRUE(view().Preview.InProgress()) << "the preview is part-way";
    EngineState expected = t.engine();
    ResetPicture(expected, 0);
    const tk::Raster plain = FillPlainly(expected, area().Width(), area().Height());
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    EXPECT_FALSE(ViewChangePending(app()));
    EXPECT_EQ(app().Screen.View, view().View);
    EXPECT_TRUE(app().Screen.Start.FillsView);
    const Shown developed(app());
    const std::int64_t points = app().Grid.Points;
    t.Advance(1000);
    ExpectShown(app(), developed);
    EXPECT_EQ(app().Screen.Start.RenderStartClock, developed.StartedAt) << "no second picture";
    EXPECT_EQ(app().Grid.Points, points) << "the counts are the picture's alone";
    for (int y = 0; y < area().Height(); ++y)
        for (int x = 0; x < area().Width(); ++x)
            ASSERT_EQ(area().Canvas().GetPixel(x, y) != tk::SystemColor::ButtonFace,
                      plain.GetPixel(x, y) == expected.PointColor)
                << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Looks, ViewDevelopedInTheRest,
                         testing::Values(PlainLook, LookCase{"Toned", true, Colouring::Single, 1}),
                         LookName);

// "Остановить" in a view that fills leaves the bar and the words where the picture stopped: the
// points in the view then and the iterations made, plain or in a look, and a picture in a look
// that fills its view ends with the words of its end.
struct ViewStopped : View, testing::WithParamInterface<LookCase> {};

TEST_P(ViewStopped, TheGaugeSaysWhereThePictureStopped) {
    TakeLook(app(), GetParam());
    // Large enough for a grid's picture to take several ticks to be shown whole.
    t.form().Window.UserResize(1000, 700);
    t.form().Edit_Point.UserEdit("1000000");
    t.Settle();
    t.engine().ChunkSize = 20000;
    Wheel(4, 200, 60);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.form().Timer3.Enabled(); }, 1000));
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.engine().PointsDone > 1000; }, 1000));
    ASSERT_TRUE(t.form().Timer3.Enabled());
    const int in_view = t.engine().PointsDone;
    const std::int64_t iterated = t.engine().PointsIterated;
    ASSERT_GT(in_view, 1);
    ASSERT_LT(in_view, 1000000);
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 1000));
    EXPECT_EQ(t.form().CGauge1.Text(), "Точек в окне: " + std::to_string(in_view) +
                                           " из 1000000 — остановлено после " +
                                           std::to_string(iterated) + " итераций");
    EXPECT_EQ(t.form().CGauge1.Progress(), in_view - 1);
    EXPECT_EQ(t.form().CGauge1.MaxValue(), 1000000);
    EXPECT_EQ(t.form().Button1_Start.Caption(), "Проявить");

    // Left alone, the same view fills, and says so.
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    ASSERT_EQ(t.engine().PointsDone, 1000000);
    EXPECT_EQ(t.form().CGauge1.Text(), "Точек в окне: 1000000 — за " +
                                           std::to_string(t.engine().PointsIterated) + " итераций");
    EXPECT_EQ(t.form().CGauge1.Progress(), 1000000);
}

// A plain picture that a zoom stops ends as a plain picture: its gauge shows no words of a view
// it did not fill, although the next picture fills the zoom's view.
TEST_F(View, APlainPictureStoppedByAZoomEndsWithThePlainGauge) {
    t.engine().ChunkSize = 1000;
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return t.engine().PointsDone > 2000; }, 1000));
    ASSERT_FALSE(t.engine().FillsView);
    area().Wheel(1, 150, 150);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 10));
    EXPECT_TRUE(t.engine().FillsView) << "the next picture fills the zoomed view";
    EXPECT_EQ(t.form().CGauge1.Text(), "");
    EXPECT_EQ(t.form().CGauge1.Progress(), 70000);
}

INSTANTIATE_TEST_SUITE_P(Looks, ViewStopped,
                         testing::Values(PlainLook, LookCase{"Toned", true, Colouring::Single, 1},
                                         LookCase{"ByMapsSmoothed", false, Colouring::ByMaps,
                                                  MostSmoothing}),
                         LookName);
