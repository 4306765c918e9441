// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "realwindow/Desktop.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace rw {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The drawing area's background, and the window's.
constexpr QRgb Face = tk::ToPixel(tk::SystemColor::ButtonFace);

QRect Place(const tk::Control& control);
int Count(const QImage& image, QRgb colour);
int Count(const tk::Raster& raster, tk::Color colour);
// The share of an area that is pure black, as the threshold fields are inside their frame.
double BlackShare(const QImage& area);

// How far the points of one colour on the screen agree with those the engine drew.
struct Agreement {
    int Shown = 0;
    int Predicted = 0;
    int Common = 0;
};
std::ostream& operator<<(std::ostream& out, const Agreement& a);
Agreement Compare(const QImage& shown, const tk::Raster& predicted, tk::Color colour);
bool Same(const QImage& shown, const tk::Raster& predicted);

// The colour of a picture in the drawing area, if it holds one: all points of a picture
// have one colour, while the help texts that stand there before the first picture are drawn
// in many shades.
std::optional<QRgb> PictureColour(const QImage& area);
std::string Hex(QRgb colour);

// The processor time a process has used so far, all its living threads.
std::optional<double> CpuSeconds(pid_t pid);

// Holds every thread of the program, and so every thread it starts later, to one of the cores
// this test may use: on every core a picture of 100000000 points is over in less time than a
// screenshot takes, and a picture under way cannot be caught.
void HoldToOneCore(pid_t pid);

// How much of the progress bar is filled, read along its top row, above its percentage.
double Progress(const QImage& bar);

// The built program on a screen of its own. Beside it the same program runs headless and
// is given the same input: it tells where the controls are and what the window must show.
class RealWindow : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Form1& form() { return model.form(); }

    // Resizes the window as a user would, to an outer size, and the model with it.
    void ResizeWindow(int width, int height);
    // Gives the model the size the window has on the screen now, so that it lays out its
    // controls where the window has them: opening rows makes the window taller by itself.
    void FollowWindowSize();

    // The window's client area on the screen, at the size the model has.
    QImage Client();
    static QImage Area(const QImage& client, const tk::Control& control) {
        return client.copy(Place(control));
    }

    // Clicks a control at (dx, dy) of its own, or at its centre.
    void Click(const tk::Control& control, int dx = -1, int dy = -1);

    // Takes screenshots until one satisfies `done`, for at most `limit`; the last one taken
    // is left in `last`.
    bool WaitForScreen(const std::function<bool(const QImage&)>& done, milliseconds limit,
                       QImage* last = nullptr);
    // The dialog at `place` once it has painted: the same picture in two screenshots.
    bool WaitForDialogDrawn(QRect place, QImage& shot);

    // Types 100000000 into the count's field, on the screen and, a key at a time, in the model.
    void AskForAHundredMillionPoints();

    // Presses "Проявить" on the screen and in the model, and waits until the drawing area on
    // the screen is, pixel for pixel, the picture the engine drew in the model: the same
    // points, in `colour`, on the same background.
    void DevelopThePicture(tk::Color colour, int min_points = 100);

    // What the X clipboard offers as `target`, read as another program would, once its owner
    // answers; nothing if no owner does within a few seconds.
    std::optional<std::string> ReadClipboard(const std::string& target);

    XServer server;
    Desktop desktop{server.Display()};
    ChildProcess program;
    std::string log_path;
    std::string window_id;
    QPoint origin;
    TestApp model;
    QImage initial; // the window once the start-up is done
};

} // namespace rw
