// SPDX-License-Identifier: GPL-3.0-or-later
#include "realwindow/RealWindow.h"

#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace rw;

TEST_F(RealWindow, DevelopsThePicturesTheEnginePredicts) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());

    // The default picture covers its attractor so densely that it hardly depends on the
    // random sequence. A picture of a few hundred points does: it matches only if the window
    // took every random draw that the engine took, in the same order, from the start on.
    Click(form().Edit_Point);
    desktop.Keys("ctrl+a");
    desktop.Type("500");
    for (const char* text : {"5", "50", "500"})
        form().Edit_Point.UserEdit(text);
    ASSERT_EQ(model.engine().PointCount, 500);
    DevelopThePicture(tk::Green);
}

TEST_F(RealWindow, PictureReturnsWhenTheWindowIsUncovered) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const tk::Control& area = form().PaintBox1_list;
    const QImage picture = Area(Client(), area);

    rw::ChildProcess cover = rw::ChildProcess::Start(
        {"xmessage", "-geometry", "400x400+0+0", "cover"}, desktop.Environment());
    ASSERT_TRUE(desktop.FindWindow("^xmessage$", 5s)) << "the covering window did not appear";
    ASSERT_TRUE(WaitForScreen([&](const QImage& c) { return Area(c, area) != picture; }, 2s))
        << "the covering window does not hide the picture";

    cover.Stop();
    const auto uncovered = Clock::now();
    const bool back = WaitForScreen([&](const QImage& c) { return Area(c, area) == picture; }, 1s);
    EXPECT_TRUE(back) << "the picture did not come back within a second";
    RecordProperty("back_after_ms",
                   int(std::chrono::duration_cast<milliseconds>(Clock::now() - uncovered).count()));
}

TEST_F(RealWindow, TypingAThresholdBelowOneOpensTheNextRow) {
    const tk::Edit& row5 = form().Edit(ThresholdField(5));
    ASSERT_LT(BlackShare(Area(initial, row5)), 0.05) << "row 5 is shown before any edit";

    // Each keystroke is committed within a millisecond; the "0" on the way, below row 3's
    // 0,9, is clamped in the table but the text being typed stays as typed.
    Click(form().Edit(ThresholdField(4)));
    desktop.Keys("ctrl+a");
    desktop.Type("0,95");
    for (const char* text : {"0", "0,", "0,9", "0,95"}) {
        model.Type(ThresholdField(4), text);
        model.Settle();
    }
    ASSERT_EQ(model.engine().RowCount, 5);
    ASSERT_EQ(Row(model.engine(), 4).Threshold, 0.95);

    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return BlackShare(Area(c, row5)) > 0.6; }, 3s))
        << "the threshold field of row 5 did not appear";
    // The strip shows the new row's handle and row 4's handle moved up to 0,95.
    const tk::PaintBox& strip = form().PaintBox2_Diap;
    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return Same(Area(c, strip), strip.Canvas()); }, 2s))
        << "the strip on screen is not the one the program draws for five rows";
}

TEST_F(RealWindow, SpinClicksStepAFieldUpAndBack) {
    const tk::Edit& field = form().Edit(2); // a of row 1, "0"
    const tk::UpDown& spin = form().UpDown(2);
    const QImage before = Area(initial, field);

    Click(spin, spin.Width() / 2, spin.Height() / 4);
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return Area(c, field) != before; }, 2s))
        << "a click on the upper half of the spin did not change the field";

    Click(spin, spin.Width() / 2, spin.Height() * 3 / 4);
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return Area(c, field) == before; }, 2s))
        << "a click on the lower half did not bring the field's text back";
}

TEST_F(RealWindow, DraggingTheLastHandleUpOpensTheNextRow) {
    tk::PaintBox& strip = form().PaintBox2_Diap;
    const StripState& handles = model.app().Strip;
    const int last = handles.Count;
    ASSERT_EQ(last, 4);
    const int x = strip.Width() / 2;
    const int y = handles.Handles[last].Pos + 5; // the handle's centre row
    // A few lines up, still below the handle of row 3.
    const int to_y = std::max(y - 12, handles.Handles[last - 1].Pos + 7);

    desktop.Drag(origin.x() + strip.Left() + x, origin.y() + strip.Top() + y,
                 origin.x() + strip.Left() + x, origin.y() + strip.Top() + to_y);
    strip.MouseDown(tk::MouseButton::Left, x, y);
    strip.MouseMove(x, to_y);
    strip.MouseUp(tk::MouseButton::Left, x, to_y);
    model.Settle();
    ASSERT_EQ(model.engine().RowCount, 5);

    const tk::Edit& row5 = form().Edit(ThresholdField(5));
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return BlackShare(Area(c, row5)) > 0.6; }, 3s))
        << "the threshold field of row 5 did not appear";
    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return Same(Area(c, strip), strip.Canvas()); }, 2s))
        << "the strip on screen is not the one the program draws after the drag";
}

TEST_F(RealWindow, ChosenColourDrawsTheNextPicture) {
    Click(form().Button_Color);
    const std::string dialog_title = "^Выбор цвета$";
    ASSERT_TRUE(desktop.FindWindow(dialog_title, 5s)) << "the colour dialog did not open";
    // The dialog's "&HTML:" field takes the colour as text.
    desktop.Keys("alt+h");
    desktop.Keys("ctrl+a");
    desktop.Type("#ff0000");
    desktop.Keys("Return");
    const auto closed = Clock::now() + 3s;
    while (desktop.WindowShown(dialog_title) && Clock::now() < closed)
        std::this_thread::sleep_for(20ms);
    ASSERT_FALSE(desktop.WindowShown(dialog_title)) << "the colour dialog did not close";

    model.Dialogs.Answer(tk::Red);
    form().Button_Color.Click();
    model.Advance(10); // the colour is taken over at the edit timer's next tick
    ASSERT_EQ(model.engine().PointColor, tk::Red);

    DevelopThePicture(tk::Red);
    // The button's swatch shows the new colour too: an 11 x 11 square.
    const QImage swatch = Area(Client(), form().Button_Color);
    EXPECT_GE(Count(swatch, tk::ToPixel(tk::Red)), 11 * 11);
    EXPECT_EQ(Count(swatch, tk::ToPixel(tk::Green)), 0);
}

TEST_F(RealWindow, OpensAtItsDesignedPlaceWithItsTitleBarOnTheScreenAndTheProgramIcon) {
    // Designed with its top edge above the screen, the window comes down just to the
    // screen's top. No window manager runs here, so there is no frame: the client area
    // stands where the frame's corner would.
    const tk::Window& design = form().Window;
    ASSERT_LT(design.Top(), 0);
    EXPECT_EQ(origin, QPoint(design.Left(), 0));

    // The icon reaches the desktop at the small and the large end of its sizes.
    // xprop cuts a long property short unless told a length.
    const rw::ToolResult icon = rw::RunTool(
        {"xprop", "-len", "1000000", "-id", window_id, "_NET_WM_ICON"}, desktop.Environment(), 10s);
    EXPECT_NE(icon.Output.find("Icon (16 x 16)"), std::string::npos) << icon.Output.substr(0, 200);
    EXPECT_NE(icon.Output.find("Icon (256 x 256)"), std::string::npos);
}

TEST_F(RealWindow, ColourDialogSpeaksRussian) {
    Click(form().Button_Color);
    const std::string dialog_title = "^Выбор цвета$";
    const auto dialog = desktop.FindWindow(dialog_title, 5s);
    ASSERT_TRUE(dialog) << "no colour dialog with a Russian title opened";
    const auto geometry = desktop.WindowGeometry(*dialog);
    ASSERT_TRUE(geometry);
    // Left for a person to read its buttons; Qt's texts are checked one by one headless.
    QImage shot;
    ASSERT_TRUE(WaitForDialogDrawn(*geometry, shot));
    const std::string shot_path = testing::TempDir() + "colour-dialog-ru.png";
    if (shot.save(QString::fromStdString(shot_path)))
        RecordProperty("screenshot", shot_path);

    desktop.Keys("Escape");
    const auto closed = Clock::now() + 3s;
    while (desktop.WindowShown(dialog_title) && Clock::now() < closed)
        std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(desktop.WindowShown(dialog_title)) << "the colour dialog did not close";
}

TEST_F(RealWindow, ContinuousRunShowsVariedPicturesUntilStopped) {
    // Varied thresholds open rows, and each row beyond five makes the window taller, which
    // moves the buttons. A window tall enough for all ten rows keeps them in place.
    ResizeWindow(558, 581);
    const tk::Control& area = form().PaintBox1_list;
    const tk::Control& start = form().Button1_Start;
    const QImage start_enabled = Area(Client(), start);

    Click(form().Button_povtor);
    std::vector<QRgb> colours;
    QImage shot;
    const auto deadline = Clock::now() + 10s;
    while (colours.size() < 3 && Clock::now() < deadline) {
        shot = Client();
        const auto colour = PictureColour(Area(shot, area));
        if (colour && std::ranges::find(colours, *colour) == colours.end())
            colours.push_back(*colour);
    }
    std::string seen;
    for (const QRgb c : colours)
        seen += Hex(c) + " ";
    ASSERT_GE(colours.size(), 3u) << "pictures in these colours only: " << seen;
    EXPECT_NE(Area(shot, start), start_enabled) << "\"Проявить\" is not disabled during the run";

    // "Стоп/Stop" is the same button, narrowed to 107 pixels.
    Click(form().Button_povtor, 107 / 2);
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return Area(c, start) == start_enabled; }, 3s))
        << "\"Проявить\" was not enabled again after the stop";
    const QImage after_stop = Area(Client(), area);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Area(Client(), area), after_stop) << "pictures go on after the stop";
}

TEST_F(RealWindow, StopIsAnsweredWhileALargePictureIsDrawn) {
    AskForAHundredMillionPoints();
    ASSERT_EQ(model.engine().PointCount, 100000000);
    // The first picture fits the view that the next one is drawn in.
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const tk::Control& start = form().Button1_Start;
    const tk::Control& bar = form().CGauge1;
    const tk::Control& area = form().PaintBox1_list;
    const QImage start_idle = Area(Client(), start);

    // The whole of the next picture. Its last tens of millions of points still light a few
    // pixels that no earlier point reached, so a picture stopped early lacks some of them.
    form().Button1_Start.Click();
    ASSERT_TRUE(model.Clock.RunUntil([&] { return !form().Timer3.Enabled(); }));
    const tk::Raster whole = form().PaintBox1_list.Canvas();

    // A stop answered only once the picture is complete must not pass for a quick one, however
    // long the screenshots and clicks of this test take beside the picture. So the program is
    // held still once the screen shows the picture under way (a whole one takes several tenths
    // of a second on one core), the stop is clicked while it is held, and it goes on with the
    // click waiting for it.
    const pid_t pid = program.Pid();
    HoldToOneCore(pid);
    ASSERT_FALSE(HasFailure());
    Click(start);
    ASSERT_TRUE(WaitForScreen(
        [&](const QImage& c) {
            return Area(c, start) != start_idle && Progress(Area(c, bar)) < 1.0;
        },
        5s))
        << "the picture was not seen under way";
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    const QImage held = Client();
    // "Остановить" is the same button.
    Click(start);
    ASSERT_EQ(kill(pid, SIGCONT), 0);
    ASSERT_NE(Area(held, start), start_idle) << "the picture had not started when held";
    ASSERT_LT(Progress(Area(held, bar)), 1.0) << "the picture was complete when held";

    QImage last;
    EXPECT_TRUE(WaitForScreen(
        [&](const QImage& c) {
            return Area(c, start) == start_idle && Progress(Area(c, bar)) == 1.0;
        },
        5s, &last))
        << "the picture did not finish after the stop";
    const QImage stopped = Area(last, area);
    // Every point of the stopped picture is one of the whole picture's, and some are missing.
    const Agreement agreement = Compare(stopped, whole, tk::Green);
    EXPECT_EQ(agreement.Common, agreement.Shown) << agreement;
    EXPECT_EQ(Count(stopped, Face) + agreement.Shown, stopped.width() * stopped.height())
        << "the stopped picture holds other colours";
    EXPECT_LT(agreement.Shown, agreement.Predicted)
        << "the picture went on to its end after the stop: " << agreement;
    RecordProperty("points_missing_after_the_stop", agreement.Predicted - agreement.Shown);

    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Area(Client(), area), stopped) << "drawing goes on after the stop";
}

// Ctrl+D tones the next picture by density: the screen shows, pixel for pixel, the shades
// the engine predicts, and more than a few of them, the most-hit pixel the farthest from the
// background.
TEST_F(RealWindow, DensityShowsThePictureInShadesOfItsColour) {
    // The keys go to the active window: a click makes it so.
    Click(form().Edit_Point);
    desktop.Keys("ctrl+d");
    ASSERT_TRUE(form().Window.PressChord(Keys::Density));
    // No pixel need be the point colour itself: the tone may leave the densest short of it.
    DevelopThePicture(tk::Green, 0);
    ASSERT_FALSE(HasFailure());
    const QImage area = Area(Client(), form().PaintBox1_list);
    std::set<QRgb> shades;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            if (area.pixel(x, y) != Face)
                shades.insert(area.pixel(x, y));
    EXPECT_GE(shades.size(), 3u);
    const LookGrid& grid = model.app().Grid;
    ASSERT_EQ(grid.CellCount(), std::size_t(area.width()) * std::size_t(area.height()));
    std::size_t densest = 0;
    for (std::size_t i = 0; i < grid.CellCount(); ++i)
        if (grid.HitsOf(i) > grid.HitsOf(densest))
            densest = i;
    const auto from_face = [](QRgb p) {
        return std::abs(qRed(p) - qRed(Face)) + std::abs(qGreen(p) - qGreen(Face)) +
               std::abs(qBlue(p) - qBlue(Face));
    };
    const QRgb most = area.pixel(int(densest % area.width()), int(densest / area.width()));
    for (const QRgb shade : shades)
        ASSERT_LE(from_face(shade), from_face(most));
    const std::string shot_path = testing::TempDir() + "density.png";
    if (Client().save(QString::fromStdString(shot_path)))
        RecordProperty("screenshot", shot_path);
}

TEST_F(RealWindow, RowsTipShowsBeforeTheWindowIsEverClicked) {
    // Nothing has clicked the window, so it is not the active one.
    const tk::Edit& field = form().Edit(ThresholdField(3));
    ASSERT_FALSE(field.ToolTip().empty());
    const int x = origin.x() + field.Left() + field.Width() / 2;
    const int y = origin.y() + field.Top() + field.Height() / 2;
    // The tip stands below and right of the pointer.
    const QRect below(field.Left() + field.Width() / 2, field.Top() + field.Height(), 120, 30);
    // Qt arms the tip on a move within the field.
    desktop.XDoTool({"mousemove", std::to_string(x), std::to_string(y)});
    desktop.XDoTool({"mousemove", std::to_string(x + 1), std::to_string(y)});
    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return c.copy(below) != initial.copy(below); }, 5s))
        << "no tip appeared over the window";
}

} // namespace
