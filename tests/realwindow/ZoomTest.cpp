// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Zoom.h"
#include "engine/Collage.h"
#include "engine/DeepView.h"
#include "engine/Picture.h"
#include "realwindow/RealWindow.h"
#include "support/DeepViews.h"
#include "support/PlainFill.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace rw;

// The window and its model zoom and pan alike; the model's pictures are what the engine
// predicts for each view, and the screen must show them.
class Zoom : public RealWindow {
protected:
    const tk::PaintBox& area() { return form().PaintBox1_list; }

    std::string ScreenX(int x) { return std::to_string(origin.x() + area().Left() + x); }
    std::string ScreenY(int y) { return std::to_string(origin.y() + area().Top() + y); }

    // The model's pointer rests, and the picture of its new view is developed to its end.
    void ModelRests() {
        model.Advance(300);
        ASSERT_TRUE(model.Clock.RunUntil(
            [&] { return !form().Timer3.Enabled() && !ViewChangePending(model.app()); }, 100000));
    }

    // The screen shows the model's picture, pixel for pixel, within a few seconds; with
    // `ringed`, inside the ring that shows the focus the keys gave, and the strip beside the
    // area shows what the model drew there, whatever has the focus.
    void ExpectTheModelsPicture(const std::string& what, bool ringed = false) {
        const tk::Raster& predicted = area().Canvas();
        const tk::Color points = model.engine().PointColor;
        QImage last;
        const bool same = WaitForScreen(
            [&](const QImage& client) {
                return ringed ? InTheRing(Area(client, area()), predicted, points)
                              : Same(Area(client, area()), predicted);
            },
            15s, &last);
        EXPECT_TRUE(same) << what << ": " << Compare(Area(last, area()), predicted, points);
        const tk::PaintBox& strip = form().PaintBox2_Diap;
        EXPECT_TRUE(Same(Area(last, strip), strip.Canvas())) << what << ": the strip";
    }

    // The ring is two pixels wide just inside the area's edge, of one colour that is neither
    // the background nor the points'; within it the picture shows.
    static bool InTheRing(const QImage& shown, const tk::Raster& predicted, tk::Color points) {
        constexpr int Ring = 2;
        const int width = predicted.Width(), height = predicted.Height();
        if (shown.size() != QSize(width, height))
            return false;
        const QRgb ring = shown.pixel(0, 0);
        if (ring == Face || ring == tk::ToPixel(points))
            return false;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool edge = x < Ring || x >= width - Ring || y < Ring || y >= height - Ring;
                if (shown.pixel(x, y) != (edge ? ring : tk::ToPixel(predicted.GetPixel(x, y))))
                    return false;
            }
        return true;
    }
};

// Four notches of the wheel at a point of the leaf: the picture that follows is the plain
// rules' points that land in the view four times 1.25 as close about that point.
TEST_F(Zoom, FourWheelNotchesAtAPointOfTheLeafShowTheEnginesPictureOfThatView) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const PictureView fitted = model.app().Screen.View;
    // A point on the leaf's upper fronds.
    const int x = 200, y = 60;
    desktop.XDoTool({"mousemove", ScreenX(x), ScreenY(y)});
    for (int notch = 0; notch < 4; ++notch) {
        desktop.XDoTool({"click", "4"});
        form().PaintBox1_list.Wheel(1, x, y);
        model.Advance(16);
    }
    PictureView expected = fitted;
    for (int notch = 0; notch < 4; ++notch)
        expected = ZoomAt(expected, {x + 0.5, y + 0.5}, ZoomStep);
    ASSERT_EQ(model.app().View.View, expected);

    EngineState start = model.engine();
    ResetPicture(start, 0);
    const tk::Raster engine_picture = FillPlainly(start, area().Width(), area().Height());
    ModelRests();
    ASSERT_TRUE(area().Canvas().SamePixels(engine_picture));
    ExpectTheModelsPicture("the zoomed picture");
}

// Thirty notches of the wheel into the leaf's tip, 807 times the fit, each at the pixel the tip
// lies in: the picture that follows is drawn from the view's words and full, and the screen shows
// the model's. Then a picture of 100000000 points in that view, stopped while under way, ends at
// the tick after "Остановить", short of its count, and nothing is drawn after it.
TEST_F(Zoom, ThirtyNotchesIntoTheLeafsTipFillTheViewAndAStopAnswersAtTheNextTick) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const PlanePoint tip = PointOf(DeepTables()[0]);
    std::vector<std::string> notches;
    for (int notch = 0; notch < 30; ++notch) {
        const PlanePoint at = ToCanvas(ShownView(model.app()), tip);
        const int x = int(std::floor(at.X)), y = int(std::floor(at.Y));
        notches.insert(notches.end(), {"mousemove", ScreenX(x), ScreenY(y), "click", "4"});
        form().PaintBox1_list.Wheel(1, x, y);
        model.Advance(16);
    }
    desktop.XDoTool(notches);
    const auto rested = Clock::now();
    ModelRests();
    ASSERT_TRUE(DeepEnough(model.app().Screen.Start));
    ASSERT_EQ(model.engine().PointsDone, model.engine().PointCount) << "the view is full";
    ExpectTheModelsPicture("807 times into the tip");
    RecordProperty("deep_view_shown_ms",
                   int(std::chrono::duration_cast<milliseconds>(Clock::now() - rested).count()));

    AskForAHundredMillionPoints();
    model.Settle();
    ASSERT_EQ(model.engine().PointCount, 100000000);
    const tk::Control& start = form().Button1_Start;
    const tk::Control& bar = form().CGauge1;
    // The button's face within its frame: the frame shows the focus, which the click moves from
    // the count's field to the button, the face what the button says, lit as it is under the
    // pointer.
    const auto face = [&](const QImage& client) {
        return Area(client, start).copy(QRect(4, 4, start.Width() - 8, start.Height() - 8));
    };
    desktop.XDoTool({"mousemove", std::to_string(origin.x() + start.Left() + start.Width() / 2),
                     std::to_string(origin.y() + start.Top() + start.Height() / 2)});
    std::this_thread::sleep_for(200ms);
    const QImage start_idle = face(Client());
    const pid_t pid = program.Pid();
    HoldToOneCore(pid);
    ASSERT_FALSE(HasFailure());
    Click(start);
    ASSERT_TRUE(WaitForScreen(
        [&](const QImage& c) { return face(c) != start_idle && Progress(Area(c, bar)) < 1.0; }, 5s))
        << "the picture was not seen under way";
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    const QImage held = Client();
    // "Остановить" is the same button.
    Click(start);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    ASSERT_LT(Progress(Area(held, bar)), 1.0) << "the picture was complete when held";
    QImage last;
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return face(c) == start_idle; }, 5s, &last))
        << "the picture did not finish after the stop";
    const double stopped_at = Progress(Area(last, bar));
    EXPECT_LT(stopped_at, 1.0) << "the picture went on to its end after the stop";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Area(Client(), form().PaintBox1_list), Area(last, form().PaintBox1_list))
        << "drawing goes on after the stop";
}

// Home on the focused drawing area gives the fit back, and its picture.
TEST_F(Zoom, HomeReturnsToTheFittedPicture) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    desktop.XDoTool({"mousemove", ScreenX(120), ScreenY(150)});
    desktop.XDoTool({"click", "4"});
    desktop.XDoTool({"click", "4"});
    form().PaintBox1_list.Wheel(1, 120, 150);
    form().PaintBox1_list.Wheel(1, 120, 150);
    ModelRests();
    ExpectTheModelsPicture("the zoomed picture");
    const PictureView fitted = model.app().View.Fitted;

    // The drawing area is last in the tab order: Shift+Tab from the first field reaches it.
    Click(form().Edit(1));
    desktop.Keys("shift+Tab");
    desktop.Keys("Home");
    ASSERT_TRUE(form().PaintBox1_list.KeyDown(tk::BoxKey::Home, false));
    ModelRests();
    EXPECT_FALSE(model.app().View.Zoomed);
    EXPECT_EQ(model.app().Screen.View, fitted);
    EXPECT_FALSE(model.app().Screen.Start.FillsView);
    ExpectTheModelsPicture("the fitted picture", true);
}

// A click on the drawing area, the maps not shown, gives it the keys that "Проявить" had: +
// zooms at its middle. The pointer shows where the focus went, so no ring does.
TEST_F(Zoom, AClickGivesTheAreaTheKeysAndPlusZoomsAtItsMiddle) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const PictureView fitted = model.app().Screen.View;
    Click(area(), 150, 200);
    form().PaintBox1_list.MouseDown(tk::MouseButton::Left, 150, 200);
    form().PaintBox1_list.MouseUp(tk::MouseButton::Left, 150, 200);
    desktop.Keys("plus");
    ASSERT_TRUE(form().PaintBox1_list.KeyDown(tk::BoxKey::ZoomIn, false));
    const PlanePoint middle = {area().Width() * 0.5, area().Height() * 0.5};
    EXPECT_EQ(model.app().View.View, ZoomAt(fitted, middle, ZoomStep));
    ModelRests();
    ExpectTheModelsPicture("the picture zoomed at the middle");
}

// A drag with the middle button moves the picture by the pixels dragged: what the screen shows
// is, point for point, the same draws in the view before the pan, moved by those pixels.
TEST_F(Zoom, AMiddleButtonPanMovesThePictureByTheDraggedPixels) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const PictureView before = model.app().Screen.View;
    const int x = 160, y = 160, dx = 41, dy = 27;
    desktop.XDoTool({"mousemove", ScreenX(x), ScreenY(y)});
    desktop.XDoTool({"mousedown", "2"});
    form().PaintBox1_list.MouseDown(tk::MouseButton::Middle, x, y);
    for (int step = 1; step <= 4; ++step) {
        const int to_x = x + dx * step / 4, to_y = y + dy * step / 4;
        desktop.XDoTool({"mousemove", ScreenX(to_x), ScreenY(to_y)});
        form().PaintBox1_list.MouseMove(to_x, to_y);
        std::this_thread::sleep_for(30ms);
    }
    desktop.XDoTool({"mouseup", "2"});
    form().PaintBox1_list.MouseUp(tk::MouseButton::Middle, x + dx, y + dy);
    EXPECT_EQ(model.app().View.View, PanBy(before, dx, dy));
    ModelRests();
    ExpectTheModelsPicture("the panned picture");
    const QImage shown = Area(Client(), area());

    // The same draws in the view before the pan.
    const int width = area().Width(), height = area().Height();
    const int mx = std::abs(dx), my = std::abs(dy);
    const tk::Raster old_view = FillWithMargin(model.app().Screen.Start, before, width, height, mx,
                                               my, model.engine().PointsIterated);
    const QRgb green = tk::ToPixel(tk::Green) | 0xFF000000u;
    int lit = 0, moved = 0;
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const bool on_screen = shown.pixel(px, py) == green;
            lit += on_screen;
            moved += on_screen && old_view.GetPixel(px - dx + mx, py - dy + my) == tk::Green;
        }
    EXPECT_GT(lit, 1000);
    EXPECT_EQ(moved, lit) << "every point on the screen is one of the old view's, moved";
}

} // namespace

namespace {

using namespace rw;

// Two notches and back, a tenth of a second apart, so that the window's previews of the new view
// are on the drawing area, then `then` a tenth of a second after the last notch, well within the
// pointer's rest: one run of xdotool, as a hand on the wheel and the keys would do it. The model
// turns the same notches and lets a preview develop.
class ZoomRest : public Zoom {
protected:
    static constexpr int X = 200, Y = 60; // a point on the leaf's upper fronds

    void NotchesThen(std::vector<std::string> then) {
        std::vector<std::string> args = {"mousemove", ScreenX(X), ScreenY(Y), "click", "4",
                                         "sleep",     "0.1",      "click",    "4",     "sleep",
                                         "0.1",       "click",    "5",        "sleep", "0.1"};
        args.insert(args.end(), then.begin(), then.end());
        desktop.XDoTool(args);
        for (const int notches : {1, 1, -1}) {
            form().PaintBox1_list.Wheel(notches, X, Y);
            model.Advance(16);
        }
    }
};

// Ctrl+Z straight after an unintended turn of the wheel: the picture that the previews drew over
// comes back, pixel for pixel, with its scale caption, and nothing develops after it.
TEST_F(ZoomRest, CtrlZBringsBackThePictureBeforeTheWheel) {
    // A step to undo: one value varied by "Изменить", as the model varies it.
    Click(form().RadioButton1);
    form().RadioButton1.Click();
    Click(form().Button_variant);
    form().Button_variant.Click();
    model.Settle();
    // The variation may have changed the colour too.
    const tk::Color colour = model.engine().PointColor;
    DevelopThePicture(colour);
    ASSERT_FALSE(HasFailure());
    const tk::Raster before = area().Canvas();
    const QImage caption_before = Area(Client(), form().Label1_mashtab);

    NotchesThen({"key", "--clearmodifiers", "ctrl+z"});
    ASSERT_FALSE(area().Canvas().SamePixels(before)) << "the model's preview is on its area";
    ASSERT_TRUE(form().Window.PressChord(Keys::Undo));
    model.Settle();
    model.Advance(1000);
    ASSERT_TRUE(area().Canvas().SamePixels(before)) << "the model shows another picture";

    QImage last;
    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return Same(Area(c, area()), before); }, 5s, &last))
        << "the picture before the wheel: " << Compare(Area(last, area()), before, colour);
    // Longer than the pointer's rest and a picture of the leaf.
    std::this_thread::sleep_for(1500ms);
    const QImage later = Client();
    EXPECT_TRUE(Same(Area(later, area()), before))
        << "a picture followed the undo: " << Compare(Area(later, area()), before, colour);
    EXPECT_EQ(Area(later, form().Label1_mashtab), caption_before) << "the scale caption";
}

// "Проявить" pressed before the pointer has rested develops the picture of the zoomed view, and
// that picture stays: the previews do not go on over it, and no second picture follows the rest.
TEST_F(ZoomRest, DevelopWithinTheRestIsTheZoomsOnlyPicture) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const tk::Control& start = form().Button1_Start;
    NotchesThen({"mousemove", std::to_string(origin.x() + start.Left() + start.Width() / 2),
                 std::to_string(origin.y() + start.Top() + start.Height() / 2), "click", "1"});
    EngineState expected = model.engine();
    ResetPicture(expected, 0);
    const tk::Raster picture = FillPlainly(expected, area().Width(), area().Height());
    form().Button1_Start.Click();
    ASSERT_TRUE(model.Clock.RunUntil([&] { return !form().Timer3.Enabled(); }, 100000));
    model.Advance(1000);
    ASSERT_TRUE(area().Canvas().SamePixels(picture)) << "the model shows another picture";

    QImage last;
    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return Same(Area(c, area()), picture); }, 10s, &last))
        << "the zoomed picture: " << Compare(Area(last, area()), picture, tk::Green);
    std::this_thread::sleep_for(1500ms);
    const QImage later = Client();
    EXPECT_TRUE(Same(Area(later, area()), picture))
        << "a second picture followed: " << Compare(Area(later, area()), picture, tk::Green);
}

} // namespace
