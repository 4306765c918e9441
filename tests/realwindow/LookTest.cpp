// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/BigCopy.h"
#include "engine/Palettes.h"
#include "realwindow/RealWindow.h"
#include "ui/LookModel.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace rw;

// The real window with pictures in a look, chosen from the drawing area's menu with the keys
// in the window and by the item's id in the model.
class LookWindow : public RealWindow {
protected:
    // Opens the area's menu with a right click near its top, so that a submenu opens over the
    // window, walks with the keys to the item named `text`, and into its submenu's item `index`
    // if it has one, and presses Return there. The open menu is kept as `shot` for a person to
    // look at.
    void ChooseFromMenu(std::string_view text, int index, const std::string& shot) {
        const tk::PaintBox& area = form().PaintBox1_list;
        const std::vector<tk::MenuItem> items = area.ContextMenu();
        const auto found = std::ranges::find(items, std::string(text), &tk::MenuItem::Text);
        ASSERT_NE(found, items.end());
        const bool submenu = !found->Children.empty();
        ASSERT_TRUE(!submenu || std::size_t(index) < found->Children.size());
        const QImage before = Client();
        desktop.XDoTool({"mousemove", std::to_string(origin.x() + area.Left() + 40),
                         std::to_string(origin.y() + area.Top() + 10), "click", "3"});
        ASSERT_TRUE(
            WaitForScreen([&](const QImage& c) { return Area(c, area) != Area(before, area); }, 3s))
            << "no menu opened on the drawing area";
        // The first Down lights the first item; the keys pass greyed items by.
        const auto downs = std::count_if(items.begin(), found + 1,
                                         [](const tk::MenuItem& i) { return i.Enabled; });
        for (int k = 0; k < downs; ++k)
            desktop.Keys("Down");
        if (submenu) {
            desktop.Keys("Right");
            for (int k = 0; k < index; ++k)
                desktop.Keys("Down");
        }
        KeepShot(shot);
        desktop.Keys("Return");
        form().PaintBox1_list.ChooseMenuItem(submenu ? found->Children[std::size_t(index)].Id
                                                     : found->Id);
    }

    // What the window shows now, saved for a person to look at.
    void KeepShot(const std::string& name) {
        QImage shot;
        const QRect around(origin,
                           QSize(form().Window.ClientWidth(), form().Window.ClientHeight()));
        if (!WaitForDialogDrawn(around, shot))
            return;
        const std::string path = testing::TempDir() + name;
        if (shot.save(QString::fromStdString(path)))
            RecordProperty("screenshot", path);
    }

    // Presses "Проявить" in the window and the model, and waits until the drawing area on the
    // screen is, pixel for pixel, the picture the model drew.
    void DevelopInTheLook() {
        form().Button1_Start.Click();
        ASSERT_TRUE(model.Clock.RunUntil([&] { return !form().Timer3.Enabled(); }));
        const tk::Raster& predicted = form().PaintBox1_list.Canvas();
        Click(form().Button1_Start);
        const tk::Control& area = form().PaintBox1_list;
        ASSERT_TRUE(WaitForScreen(
            [&](const QImage& client) { return Same(Area(client, area), predicted); }, 10s))
            << "the picture on screen is not the engine's";
    }
};

// The share of the picture's pixels in each twelfth of the colour circle, from the pixels
// that are neither the background nor grey.
std::array<double, 12> HueShares(const QImage& area) {
    std::array<double, 12> shares{};
    int coloured = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const QColor pixel = QColor::fromRgb(area.pixel(x, y));
            if (pixel.rgb() == Face || pixel.hsvSaturation() < 60)
                continue;
            shares[std::size_t(pixel.hsvHue() / 30)] += 1;
            ++coloured;
        }
    for (double& share : shares)
        share /= std::max(coloured, 1);
    return shares;
}

// "По отображениям" in a palette, chosen with the keys, colours the default leaf by its maps:
// the window shows the engine's picture, in at least four hues a twelfth of the circle apart,
// each on a good share of it.
TEST_F(LookWindow, ColouredByMapsTheLeafShowsItsMapsInFourHues) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const int turbo = 4;
    ASSERT_GT(Palettes().size(), std::size_t(turbo));
    ChooseFromMenu(Texts::MenuColouring, int(Colouring::ByMaps), "look-colouring-menu.png");
    ASSERT_FALSE(HasFailure());
    ChooseFromMenu(Texts::MenuPalette, turbo, "look-palette-menu.png");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(model.app().Look.Colours, Colouring::ByMaps);
    ASSERT_EQ(model.app().Look.Palette, turbo);
    DevelopInTheLook();
    ASSERT_FALSE(HasFailure());
    KeepShot("look-by-maps.png");

    const std::array<double, 12> shares = HueShares(Area(Client(), form().PaintBox1_list));
    const auto hues = std::ranges::count_if(shares, [](double share) { return share >= 0.03; });
    EXPECT_GE(hues, 4) << "the hues' shares by twelfths of the circle: "
                       << testing::PrintToString(shares);
}

// "Копировать крупно → 2×" of a picture with the tone and smoothing puts on the clipboard the
// picture the engine's steps make on their own at twice the size, from the picture's start.
TEST_F(LookWindow, ABigCopyInALookIsTheEnginesPrediction) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const LookChoice choice{
        .Colours = Colouring::ByLastMap, .Palette = 2, .Density = true, .Smoothing = 2};
    ChooseFromMenu(Texts::MenuColouring, int(choice.Colours), "look-copy-colouring.png");
    ChooseFromMenu(Texts::MenuPalette, choice.Palette, "look-copy-palette.png");
    ChooseFromMenu(Texts::MenuSmoothing, choice.Smoothing - 1, "look-copy-smoothing.png");
    ChooseFromMenu(Texts::MenuDensity, 0, "look-copy-density.png");
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(model.app().Look, choice.Chosen());
    DevelopInTheLook();
    ASSERT_FALSE(HasFailure());
    KeepShot("look-toned-smoothed.png");

    ChooseFromMenu(Texts::MenuBigCopy, 0, "look-copy-menu.png");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(model.Clock.RunUntil([&] { return model.app().BigCopy.Factor == 0; }, 100000));
    const tk::PaintBox& area = form().PaintBox1_list;
    const LookPicture predicted =
        DrawInLook(BigCopyStart(model.app().Screen.Start, 2), choice.Chosen(),
                   Blank(2 * area.Width(), 2 * area.Height()));
    ASSERT_TRUE(model.Clipboard.Image().SamePixels(predicted.Pixels));

    std::optional<QImage> copied;
    const auto deadline = Clock::now() + 20s;
    do {
        const std::optional<std::string> png = ReadClipboard("image/png");
        if (png)
            copied = QImage::fromData(QByteArray::fromRawData(png->data(), qsizetype(png->size())),
                                      "PNG")
                         .convertToFormat(QImage::Format_RGB32);
    } while ((!copied || copied->size() != QSize(2 * area.Width(), 2 * area.Height())) &&
             Clock::now() < deadline);
    ASSERT_TRUE(copied) << "no PNG on the clipboard";
    EXPECT_TRUE(Same(*copied, predicted.Pixels)) << "the copy is not the engine's prediction";
}

} // namespace
