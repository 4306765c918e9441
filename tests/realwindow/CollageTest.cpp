// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"
#include "editing/TableText.h"
#include "realwindow/RealWindow.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace rw;

std::string Line(const std::string& text, int index) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; i <= index && std::getline(lines, line); ++i) {
    }
    return line;
}

// The table text's line of row 2: two after the heading "Порог", whatever lines of the look
// come before it.
int Row2Line(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    for (int i = 0; std::getline(lines, line); ++i)
        if (line.starts_with("Порог"))
            return i + 2;
    return -1;
}

class Collage : public RealWindow {
protected:
    void PressChord(const std::string& keys, tk::KeyChord chord) {
        desktop.Keys(keys);
        ASSERT_TRUE(form().Window.PressChord(chord));
        model.Settle();
    }

    // The table text that Ctrl+C puts on the clipboard, checked against the model's: that of the
    // picture on screen, or of the preview in its place. The window may not have reached the
    // picture's state yet when the first copy is made, so it is pressed again.
    std::string CopiedTable() {
        form().Window.PressChord({.Key = 'C'});
        const std::optional<std::string> expected = model.Clipboard.Text();
        std::optional<std::string> text;
        const auto deadline = Clock::now() + 3s;
        do {
            desktop.Keys("ctrl+c");
            text = ReadClipboard("UTF8_STRING");
        } while (text != expected && Clock::now() < deadline);
        EXPECT_TRUE(text) << "nobody owns the clipboard after Ctrl+C";
        EXPECT_EQ(text, expected);
        return text.value_or("");
    }

    // The fields' table, as "Копировать таблицу" in the drawing area's menu, chosen from the
    // keyboard, puts it on the clipboard, checked against the model's.
    std::string CopiedFields() {
        tk::PaintBox& area = form().PaintBox1_list;
        const QImage before = Client();
        desktop.XDoTool({"mousemove", std::to_string(origin.x() + area.Left() + area.Width() / 2),
                         std::to_string(origin.y() + area.Top() + area.Height() / 2), "click",
                         "3"});
        EXPECT_TRUE(
            WaitForScreen([&](const QImage& c) { return Area(c, area) != Area(before, area); }, 3s))
            << "no menu opened on the drawing area";
        // The first Down lights the first item, the second "Копировать таблицу".
        desktop.Keys("Down");
        desktop.Keys("Down");
        desktop.Keys("Return");
        area.ChooseMenuItem(int(MenuId::CopyTable));
        const std::optional<std::string> expected = model.Clipboard.Text();
        std::optional<std::string> text;
        const auto deadline = Clock::now() + 3s;
        do {
            text = ReadClipboard("UTF8_STRING");
        } while (text != expected && Clock::now() < deadline);
        EXPECT_EQ(text, expected);
        return text.value_or("");
    }

    // The picture Ctrl+C copies, once it is `expected`: the window may still be developing
    // its preview when the first copy is made.
    bool CopiedPictureIs(const tk::Raster& expected) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            desktop.Keys("ctrl+c");
            if (const auto png = ReadClipboard("image/png")) {
                const QImage copied =
                    QImage::fromData(QByteArray::fromRawData(png->data(), qsizetype(png->size())),
                                     "PNG")
                        .convertToFormat(QImage::Format_RGB32);
                if (Same(copied, expected))
                    return true;
            }
            std::this_thread::sleep_for(300ms);
        }
        return false;
    }
};

// The maps over the leaf; row 2's upper-left handle dragged a few pixels with the real pointer.
// The table, the preview, the next picture and undo are all what the engine predicts.
TEST_F(Collage, DraggingAHandleOnThePictureEditsTheTableAsOneStep) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const std::string before = CopiedTable();
    const tk::PaintBox& area = form().PaintBox1_list;
    const QImage plain = Area(Client(), area);

    PressChord("ctrl+m", {.Key = 'M'});
    ASSERT_EQ(area.Overlay().size(), 4u);
    const QRgb row2 = tk::ToPixel(area.Overlay()[1].Colour) | 0xFF000000u;
    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return Count(Area(c, area), row2) > 100; }, 3s))
        << "row 2's parallelogram is not on the screen";

    const ScreenPicture& shown = model.app().Screen;
    const PlanePoint handle = ToCanvas(
        shown.View, Apply(Row(model.engine(), 2).Map, CornerOf(shown.Bounds, Corner::UpperLeft)));
    const int x = int(std::floor(handle.X)), y = int(std::floor(handle.Y));
    const int screen_x = origin.x() + area.Left() + x, screen_y = origin.y() + area.Top() + y;
    const std::vector<std::pair<int, int>> moves = {{2, 1}, {4, 3}, {6, 4}};
    desktop.XDoTool({"mousemove", std::to_string(screen_x), std::to_string(screen_y)});
    desktop.XDoTool({"mousedown", "1"});
    form().PaintBox1_list.MouseDown(tk::MouseButton::Left, x, y);
    ASSERT_EQ(model.app().Collage.Grip, (CollageHit{2, CollagePart::UpperLeft}));
    for (const auto& [dx, dy] : moves) {
        desktop.XDoTool(
            {"mousemove", std::to_string(screen_x + dx), std::to_string(screen_y + dy)});
        form().PaintBox1_list.MouseMove(x + dx, y + dy);
        std::this_thread::sleep_for(50ms);
    }
    desktop.XDoTool({"mouseup", "1"});
    form().PaintBox1_list.MouseUp(tk::MouseButton::Left, x + 6, y + 4);
    model.Settle();
    model.Advance(20);

    const std::string after = CopiedTable();
    const int row2_line = Row2Line(before);
    ASSERT_GT(row2_line, 0) << before;
    EXPECT_NE(Line(after, row2_line), Line(before, row2_line)) << after;
    EXPECT_EQ(Line(after, row2_line - 1), Line(before, row2_line - 1)) << "row 1 is untouched";
    // The preview is the copied picture, and the overlay is not in it.
    EXPECT_TRUE(CopiedPictureIs(model.app().BackBuffer))
        << "the copied picture is not the preview the engine predicts";
    EXPECT_NE(Area(Client(), area), plain);

    PressChord("ctrl+m", {.Key = 'M'});
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());

    // Ctrl+C copies the table of the picture on screen; the fields' is "Копировать таблицу".
    PressChord("ctrl+z", {.Key = 'Z'});
    EXPECT_EQ(Line(CopiedFields(), row2_line), Line(before, row2_line))
        << "undo brought row 2 back";
}

} // namespace
