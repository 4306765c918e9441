// SPDX-License-Identifier: GPL-3.0-or-later
#include "realwindow/Desktop.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include <map>
#include <sstream>
#include <string>

namespace {

// Where the walk found each control whose extents it was asked for, on the screen.
std::map<std::string, QRect> Extents(const std::string& output) {
    std::map<std::string, QRect> extents;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const QJsonObject entry = QJsonDocument::fromJson(QByteArray::fromStdString(line)).object();
        if (entry.contains("extents"))
            extents[entry["extents"].toString().toStdString()] =
                QRect(entry["x"].toInt(), entry["y"].toInt(), entry["width"].toInt(),
                      entry["height"].toInt());
    }
    return extents;
}

// The pixels of `shown` that differ from the model's, outside `covered`; every pixel when the
// sizes differ.
int PixelsOff(const QImage& shown, const tk::Raster& predicted, QRect covered = {}) {
    if (shown.width() != predicted.Width() || shown.height() != predicted.Height())
        return predicted.Width() * predicted.Height() + 1;
    int off = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            off += !covered.contains(x, y) &&
                   shown.pixel(x, y) != tk::ToPixel(predicted.GetPixel(x, y));
    return off;
}

// A user of assistive technology shades the default picture by density from the menu, develops
// it, opens "Тон…" from the menu with the keys and sets the brightness slider through AT-SPI:
// the picture is re-toned at once, exactly as the engine shows the same counts in the new tone,
// which a picture developed again would not be; "Отмена" brings the first picture back. The
// model tells the pictures: the same program headless, given the same choices.
TEST(ToneAccessibility, ASliderSetThroughAtSpiRetonesThePictureWithoutDeveloping) {
    // A brightness on the slider's steps, as the walk writes it.
    constexpr double Brightness = 12;
    const std::string brightness_text = "12";
    const std::string shots = testing::TempDir() + "zarvel-tone-";
    const std::string window(Texts::WindowCaption), picture(Texts::PictureName);
    const std::string brightness(Texts::ToneBrightness), title(Texts::ToneTitle);
    const rw::ToolResult walk = rw::RunAccessibilityScript(
        ZARVEL_ATSPI_WALK,
        {"--choose",  std::string(Texts::Help[0]) + "=" + std::string(Texts::MenuDensity),
         "--press",   std::string(Texts::Develop),
         "--wait",    std::string(Texts::Develop),
         "--extents", window,
         "--shot",    shots + "developed.ppm",
         "--choose",  picture + "=" + std::string(Texts::MenuTone),
         "--wait",    brightness,
         "--extents", title,
         "--value",   brightness + "=" + brightness_text,
         "--shot",    shots + "retoned.ppm",
         "--press",   std::string(Texts::DialogCancel),
         "--shot",    shots + "cancelled.ppm"},
        ZARVEL_BINARY);
    ASSERT_TRUE(walk.Ok()) << "the walk failed; it printed:\n" << walk.Output;
    const std::map<std::string, QRect> extents = Extents(walk.Output);
    ASSERT_TRUE(extents.contains(window) && extents.contains(title)) << walk.Output;

    // The model at the window's size, which lays its drawing area out where the window has it.
    const QRect client = extents.at(window);
    TestApp model;
    tk::Window& form = model.form().Window;
    form.UserResize(client.width() + tk::FrameWidth, client.height() + tk::FrameHeight);
    ASSERT_EQ(form.ClientWidth(), client.width());
    ASSERT_EQ(form.ClientHeight(), client.height());
    model.Settle();
    ToggleDensity(model.app());
    model.form().Button1_Start.Click();
    while (model.form().Timer3.Enabled())
        Timer3Timer(model.app());
    const tk::Raster developed = model.app().BackBuffer;
    tk::Raster retoned;
    model.SliderDialogs.WhileOpen = [&](tk::SliderDialog& dialog) {
        dialog.Move(int(ToneSlider::Brightness), Brightness);
        retoned = model.app().BackBuffer;
    };
    model.SliderDialogs.Confirm = false;
    OpenToneDialog(model.app());
    ASSERT_FALSE(retoned.SamePixels(developed)) << "the model's picture is not re-toned";

    const tk::PaintBox& box = model.form().PaintBox1_list;
    const QRect area(client.x() + box.Left(), client.y() + box.Top(), box.Width(), box.Height());
    const auto shown = [&](const std::string& name) {
        return QImage(QString::fromStdString(shots + name))
            .convertToFormat(QImage::Format_RGB32)
            .copy(area);
    };
    // The dialog stands over part of the picture while it is open.
    const QRect dialog = extents.at(title).translated(-area.topLeft());
    EXPECT_EQ(PixelsOff(shown("developed.ppm"), developed), 0);
    EXPECT_EQ(PixelsOff(shown("retoned.ppm"), retoned, dialog), 0);
    EXPECT_GT(PixelsOff(shown("retoned.ppm"), developed, dialog), 0);
    EXPECT_EQ(PixelsOff(shown("cancelled.ppm"), developed), 0);
}

} // namespace
