// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Examples.h"
#include "realwindow/RealWindow.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace rw;

// The real window with the X clipboard read and written as another program would, by xclip.
class HistoryClipboard : public RealWindow {
protected:
    // Puts `text` on the clipboard from a process of the test's own, which keeps it there
    // until the test ends or another program takes the clipboard.
    void PutOnClipboard(const std::string& text, const std::string& target = "UTF8_STRING") {
        const std::string path = testing::TempDir() + "zarvel-clip" + server.Display().substr(1);
        std::ofstream(path, std::ios::binary) << text;
        clipboard_owner = ChildProcess::Start(
            {"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", path},
            desktop.Environment());
        ASSERT_TRUE(clipboard_owner.Started());
        ASSERT_TRUE(ReadClipboard(target) == text) << "xclip did not take the clipboard";
    }

    // The table a PNG file carries in its text chunk, read as another program would, by
    // Python's standard library.
    std::optional<std::string> TableInPng(const std::string& png) {
        const std::string path = testing::TempDir() + "zarvel-copied.png";
        std::ofstream(path, std::ios::binary) << png;
        static const char* const Script = R"(
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
at = 8
while at + 8 <= len(data):
    size, kind = struct.unpack('>I4s', data[at:at + 8])
    body = data[at + 8:at + 8 + size]
    at += 12 + size
    keyword, _, rest = body.partition(b'\0')
    if keyword != b'Zarvel table':
        continue
    if kind == b'tEXt':
        text = rest
    elif kind == b'zTXt':
        text = zlib.decompress(rest[1:])
    elif kind == b'iTXt':
        compressed, rest = rest[0], rest[2:]
        rest = rest.partition(b'\0')[2].partition(b'\0')[2]
        text = zlib.decompress(rest) if compressed else rest
    else:
        continue
    sys.stdout.buffer.write(text)
    sys.exit(0)
sys.exit(1)
)";
        const ToolResult read = RunTool({"python3", "-c", Script, path}, {}, 10s);
        if (!read.Ok())
            return std::nullopt;
        return read.Output;
    }

    void RightClick(const tk::Control& control) {
        desktop.XDoTool(
            {"mousemove", std::to_string(origin.x() + control.Left() + control.Width() / 2),
             std::to_string(origin.y() + control.Top() + control.Height() / 2), "click", "3"});
    }

    // Opens the drawing area's context menu with the right button, and waits until it shows.
    void OpenAreaMenu() {
        const tk::Control& area = form().PaintBox1_list;
        const QImage before = Client();
        RightClick(area);
        ASSERT_TRUE(
            WaitForScreen([&](const QImage& c) { return Area(c, area) != Area(before, area); }, 3s))
            << "no menu opened on the drawing area";
    }

    // "Копировать таблицу", the second item, chosen from the keyboard in the window and in the
    // model: the first Down lights the first item.
    void CopyTheTableFromTheMenu() {
        OpenAreaMenu();
        ASSERT_FALSE(HasFailure());
        desktop.Keys("Down");
        desktop.Keys("Down");
        desktop.Keys("Return");
        form().PaintBox1_list.ChooseMenuItem(int(MenuId::CopyTable));
    }

    // The fields of the table that the model shows, as the screen shows them.
    std::vector<QImage> ShownFields(const QImage& client) {
        std::vector<QImage> fields;
        for (FieldId id = 1; id <= FieldCount; ++id)
            if (form().Edit(id).Visible())
                fields.push_back(Area(client, form().Edit(id)));
        return fields;
    }

    std::vector<std::string> FieldTexts() {
        std::vector<std::string> texts;
        for (FieldId id = 1; id <= FieldCount; ++id)
            texts.push_back(form().Edit(id).Text());
        return texts;
    }

    // Waits until the window has committed a table written into its fields: its strip, which
    // the threshold commits redraw, shows the model's.
    bool ShowsTheModelsStrip() {
        const tk::PaintBox& strip = form().PaintBox2_Diap;
        return WaitForScreen([&](const QImage& c) { return Same(Area(c, strip), strip.Canvas()); },
                             3s);
    }

    // Right-clicks `control` near its top, so that the submenu opens over the window, and walks
    // the menu with the keys: Right opens "Примеры" with its first example lit, and the dragon
    // is chosen there and in the model. The open submenu is kept as `shot` for a person to look
    // at. Waits until the window has taken the dragon's table.
    void ChooseTheDragon(const tk::Control& control, const std::string& shot) {
        const tk::PaintBox& area = form().PaintBox1_list;
        const QImage before = Client();
        const std::vector<tk::MenuItem> items = area.ContextMenu();
        const auto examples = std::find_if(items.begin(), items.end(), [](const tk::MenuItem& i) {
            return i.Text == Texts::MenuExamples;
        });
        ASSERT_NE(examples, items.end());
        desktop.XDoTool({"mousemove", std::to_string(origin.x() + control.Left() + 40),
                         std::to_string(origin.y() + control.Top() + 10), "click", "3"});
        ASSERT_TRUE(
            WaitForScreen([&](const QImage& c) { return Area(c, area) != Area(before, area); }, 3s))
            << "no menu opened on " << control.Name();
        // The first Down lights the first item; the keys pass greyed items by.
        const auto downs = std::count_if(items.begin(), examples + 1,
                                         [](const tk::MenuItem& i) { return i.Enabled; });
        for (int k = 0; k < downs; ++k)
            desktop.Keys("Down");
        desktop.Keys("Right");
        const int dragon = int(ExampleId::HeighwayDragon);
        for (int k = 0; k < dragon; ++k)
            desktop.Keys("Down");
        QImage menu_shot;
        const QRect around(origin,
                           QSize(form().Window.ClientWidth(), form().Window.ClientHeight()));
        if (WaitForDialogDrawn(around, menu_shot)) {
            const std::string shot_path = testing::TempDir() + shot;
            if (menu_shot.save(QString::fromStdString(shot_path)))
                RecordProperty("screenshot", shot_path);
        }
        desktop.Keys("Return");
        form().PaintBox1_list.ChooseMenuItem(ExampleMenuId(dragon));
        model.Settle();
        ASSERT_EQ(model.engine().RowCount, 2);
        ASSERT_TRUE(ShowsTheModelsStrip()) << "the window did not take the dragon's table";
    }

    ChildProcess clipboard_owner;
};

TEST_F(HistoryClipboard, UndoAfterAVariationBringsTheFirstTableAndLeafBack) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const std::vector<std::string> first_texts = FieldTexts();
    const std::vector<QImage> first_fields = ShownFields(Client());

    // Every coefficient afresh, from the same random draws in the window and in the model.
    Click(form().RadioButton2);
    form().RadioButton2.Click();
    Click(form().Button_variant);
    form().Button_variant.Click();
    model.Settle();
    ASSERT_NE(FieldTexts(), first_texts) << "\"Изменить\" changed no field";
    // The varied table's points may all fall outside the area; the window must still show
    // what the model drew from the same random draws.
    DevelopThePicture(tk::Green, 0);
    ASSERT_FALSE(HasFailure());

    desktop.Keys("ctrl+z");
    ASSERT_TRUE(form().Window.PressChord({.Key = 'Z', .Shift = false}));
    model.Settle();
    ASSERT_EQ(FieldTexts(), first_texts) << "undo in the model did not bring the first table back";
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return ShownFields(c) == first_fields; }, 3s))
        << "the fields on screen are not those of the first picture";
    DevelopThePicture(tk::Green);
}

TEST_F(HistoryClipboard, CopiedPictureIsTheDrawingAreaAsPng) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const QImage shown = Area(Client(), form().PaintBox1_list);

    desktop.Keys("ctrl+c");
    const auto targets = ReadClipboard("TARGETS");
    ASSERT_TRUE(targets) << "nobody owns the clipboard after Ctrl+C";
    EXPECT_NE(targets->find("image/png"), std::string::npos) << *targets;
    EXPECT_NE(targets->find("UTF8_STRING"), std::string::npos) << *targets;

    const auto png = ReadClipboard("image/png");
    ASSERT_TRUE(png);
    const QImage copied =
        QImage::fromData(QByteArray::fromRawData(png->data(), qsizetype(png->size())), "PNG")
            .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(copied.isNull()) << "the clipboard's image/png is no PNG";
    EXPECT_EQ(copied.size(), shown.size());
    EXPECT_TRUE(copied == shown) << "the copied picture is not the one on screen";

    ASSERT_TRUE(form().Window.PressChord({.Key = 'C'}));
    EXPECT_EQ(TableInPng(*png), model.Clipboard.Text()) << "the PNG does not carry the table";
}

// Row 2's a typed as 0,5 after the leaf was drawn with 0,85: Ctrl+C puts the leaf on the
// clipboard with the table that drew it, in its text and inside its PNG as another program
// reads them back; "Копировать таблицу" copies the fields, 0,5.
TEST_F(HistoryClipboard, ACopyAfterAnEditCarriesTheTableThatDrewThePicture) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const FieldId a2 = FieldOf(2, FieldKind::A);
    Click(form().Edit(a2));
    desktop.Keys("ctrl+a");
    desktop.Type("0,5");
    for (const char* text : {"0", "0,", "0,5"})
        model.Type(a2, text);
    desktop.Keys("ctrl+c");
    ASSERT_TRUE(form().Window.PressChord(Keys::Copy));
    model.Settle();
    ASSERT_EQ(Row(model.engine(), 2).Map.A, 0.5);
    const std::optional<std::string> expected = model.Clipboard.Text();
    ASSERT_TRUE(expected);
    const std::string leaf_row = "0,8\t0,85\t0,04\t0\t-0,04\t0,85\t1,6\n";
    EXPECT_NE(expected->find(leaf_row), std::string::npos) << *expected;

    const auto png = ReadClipboard("image/png");
    ASSERT_TRUE(png) << "nobody owns the clipboard after Ctrl+C";
    const std::optional<std::string> carried = TableInPng(*png);
    ASSERT_TRUE(carried) << "the PNG carries no table";
    EXPECT_NE(carried->find(leaf_row), std::string::npos) << "the PNG carries\n" << *carried;
    EXPECT_EQ(carried, expected) << "the PNG does not carry the picture's table";
    EXPECT_EQ(ReadClipboard("UTF8_STRING"), expected);

    CopyTheTableFromTheMenu();
    ASSERT_FALSE(HasFailure());
    const std::optional<std::string> fields = model.Clipboard.Text();
    ASSERT_TRUE(fields);
    EXPECT_NE(fields->find("0,8\t0,5\t0,04\t"), std::string::npos) << *fields;
    std::optional<std::string> shown;
    const auto deadline = Clock::now() + 5s;
    do {
        shown = ReadClipboard("UTF8_STRING");
    } while (shown != fields && Clock::now() < deadline);
    EXPECT_EQ(shown, fields) << "the window did not copy the fields' table";
}

// "Копировать крупно → 4×", chosen from the keyboard, puts a PNG of four times the area's
// width and height on the clipboard, with the table inside it.
TEST_F(HistoryClipboard, ABigCopyIsFourTimesTheAreaWithItsTable) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    const tk::Control& area = form().PaintBox1_list;
    OpenAreaMenu();
    ASSERT_FALSE(HasFailure());
    // Down lights the first item; "Отменить" and "Повторить" are disabled and passed over.
    for (int i = 0; i < 6; ++i)
        desktop.Keys("Down");
    // Right opens the submenu with "2×" lit.
    desktop.Keys("Right");
    desktop.Keys("Down");
    desktop.Keys("Return");
    form().PaintBox1_list.ChooseMenuItem(int(MenuId::BigCopyFirst) + 4);
    ASSERT_TRUE(model.Clock.RunUntil([&] { return model.app().BigCopy.Factor == 0; }, 100000));
    const std::optional<std::string> table = model.Clipboard.Text();
    ASSERT_TRUE(table && model.Clipboard.HasImage());

    std::optional<std::string> png;
    const auto deadline = Clock::now() + 10s;
    do {
        png = ReadClipboard("image/png");
    } while ((!png || TableInPng(*png) != table) && Clock::now() < deadline);
    ASSERT_TRUE(png) << "no PNG on the clipboard";
    EXPECT_EQ(TableInPng(*png), table) << "the PNG does not carry the table";
    const QImage copied =
        QImage::fromData(QByteArray::fromRawData(png->data(), qsizetype(png->size())), "PNG")
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.width(), 4 * area.Width());
    EXPECT_EQ(copied.height(), 4 * area.Height());
    const tk::Raster& predicted = model.Clipboard.Image();
    EXPECT_TRUE(Same(copied, predicted))
        << "the copy is not the engine's: " << Compare(copied, predicted, tk::Green);
}

// The PNG alone, as another program passes a picture on, brings its table back with Ctrl+V.
TEST_F(HistoryClipboard, ACopiedPictureAloneBringsItsTableBack) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    Click(form().RadioButton2);
    form().RadioButton2.Click();
    Click(form().Button_variant);
    form().Button_variant.Click();
    model.Settle();
    const std::vector<std::string> varied = FieldTexts();
    ASSERT_TRUE(ShowsTheModelsStrip());
    const std::vector<QImage> varied_fields = ShownFields(Client());
    // The copy carries the table of the picture it shows: the varied one's, developed.
    DevelopThePicture(tk::Green, 0);
    ASSERT_FALSE(HasFailure());

    desktop.Keys("ctrl+c");
    ASSERT_TRUE(form().Window.PressChord({.Key = 'C'}));
    const tk::Raster picture = model.Clipboard.Image();
    const std::optional<std::string> table = model.Clipboard.Text();
    const auto png = ReadClipboard("image/png");
    ASSERT_TRUE(png && table);

    desktop.Keys("ctrl+z");
    ASSERT_TRUE(form().Window.PressChord({.Key = 'Z'}));
    model.Settle();
    ASSERT_NE(FieldTexts(), varied);
    ASSERT_TRUE(ShowsTheModelsStrip());

    PutOnClipboard(*png, "image/png");
    ASSERT_FALSE(HasFailure());
    model.Clipboard.SetImage(picture, table);
    desktop.Keys("ctrl+v");
    ASSERT_TRUE(form().Window.PressChord({.Key = 'V'}));
    model.Settle();
    ASSERT_EQ(FieldTexts(), varied) << "the model did not take the table from the picture";
    EXPECT_TRUE(ShowsTheModelsStrip());
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return ShownFields(c) == varied_fields; }, 3s))
        << "the fields on screen are not the copied table's";
}

TEST_F(HistoryClipboard, ContextMenuCopiesTheTableText) {
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    CopyTheTableFromTheMenu();
    ASSERT_FALSE(HasFailure());
    const std::optional<std::string> expected = model.Clipboard.Text();
    ASSERT_TRUE(expected);
    ASSERT_FALSE(model.Clipboard.HasImage());

    EXPECT_EQ(ReadClipboard("UTF8_STRING"), expected);
    const auto targets = ReadClipboard("TARGETS");
    ASSERT_TRUE(targets);
    EXPECT_EQ(targets->find("image/png"), std::string::npos)
        << "the table alone came with a picture";
}

TEST_F(HistoryClipboard, BadPasteShowsItsNoteAndChangesNoField) {
    // The focus on a button that changes nothing: a field would show a blinking caret.
    Click(form().RadioButton1);
    form().RadioButton1.Click();
    const std::vector<std::string> texts = FieldTexts();
    const tk::Control& area = form().PaintBox1_list;
    const QImage before = Client();

    PutOnClipboard("Порог\ta\tb\n0,5\tx\n");
    ASSERT_FALSE(HasFailure());
    // The note appears beside the pointer, here over the drawing area.
    desktop.XDoTool({"mousemove", std::to_string(origin.x() + area.Left() + 20),
                     std::to_string(origin.y() + area.Top() + area.Height() / 2)});
    desktop.Keys("ctrl+v");
    form().Window.PressChord({.Key = 'V', .Shift = false});
    model.Settle();
    ASSERT_FALSE(form().Window.Note().empty()) << "the model took the text for a table";
    ASSERT_EQ(FieldTexts(), texts);

    EXPECT_TRUE(
        WaitForScreen([&](const QImage& c) { return Area(c, area) != Area(before, area); }, 3s))
        << "no note appeared";
    EXPECT_EQ(ShownFields(Client()), ShownFields(before)) << "a field changed on screen";
}

// The menu is opened with the pointer and walked with the keys: the "Примеры" submenu opens
// with Right, its first example lit; the dragon is chosen, and the window draws the picture
// the engine predicts for it.
TEST_F(HistoryClipboard, AnExampleChosenFromTheMenuDevelopsItsPicture) {
    // The drawing area takes the help's place with the first picture.
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    ChooseTheDragon(form().PaintBox1_list, "examples-menu.png");
    ASSERT_FALSE(HasFailure());
    DevelopThePicture(tk::Green);
}

// At start the help covers the drawing area, and a right click on it opens the area's menu,
// where a new user finds the examples; the copy of a picture not there yet is passed by.
TEST_F(HistoryClipboard, AtStartTheHelpOpensTheMenuWithTheExamples) {
    ASSERT_TRUE(form().StaticText(1).Visible());
    ChooseTheDragon(form().StaticText(1), "help-menu.png");
    ASSERT_FALSE(HasFailure());
    DevelopThePicture(tk::Green);
}

// A classic .ifs entry, put on the clipboard by another program and pasted with Ctrl+V,
// develops to the picture the engine predicts for its table; Ctrl+Z brings the fern back.
TEST_F(HistoryClipboard, AnIfsEntryFromAnotherProgramDevelopsAndUndoes) {
    Click(form().RadioButton1);
    form().RadioButton1.Click();
    const std::vector<std::string> texts = FieldTexts();
    const std::vector<QImage> fields = ShownFields(Client());
    const std::string entry = "Dragon { ; Heighway's dragon, ten units long\n"
                              "   0.5  -0.5   0.5   0.5   0   0   0.5\n"
                              "  -0.5  -0.5   0.5  -0.5  10   0   0.5\n"
                              "}\n";
    PutOnClipboard(entry);
    ASSERT_FALSE(HasFailure());
    model.Clipboard.SetText(entry);
    desktop.Keys("ctrl+v");
    ASSERT_TRUE(form().Window.PressChord({.Key = 'V', .Shift = false}));
    model.Settle();
    ASSERT_EQ(form().Window.NotesShown(), 0) << "the model refused the entry";
    ASSERT_EQ(model.engine().RowCount, 2);
    ASSERT_EQ(form().Edit(FieldOf(2, FieldKind::E)).Text(), "10");
    ASSERT_TRUE(ShowsTheModelsStrip()) << "the window did not take the entry";
    DevelopThePicture(tk::Green);
    ASSERT_FALSE(HasFailure());
    // The picture once the view has been refitted to it, for a person to look at.
    DevelopThePicture(tk::Green);
    const std::string shot_path = testing::TempDir() + "pasted-dragon.png";
    if (Client().save(QString::fromStdString(shot_path)))
        RecordProperty("screenshot", shot_path);

    desktop.Keys("ctrl+z");
    ASSERT_TRUE(form().Window.PressChord({.Key = 'Z', .Shift = false}));
    model.Settle();
    ASSERT_EQ(FieldTexts(), texts) << "undo in the model did not bring the fern back";
    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return ShownFields(c) == fields; }, 3s))
        << "the fields on screen are not the fern's";
    ASSERT_TRUE(ShowsTheModelsStrip());
    DevelopThePicture(tk::Green);
}

} // namespace

// A note asked for from the menu reaches the screen: the menu's closing does not take it away
// as it takes a tooltip, so "Вставить таблицу" of a text that is no table says why as Ctrl+V
// does. The pointer then leaves the window, which a tooltip would not outlast either, and keeps
// the help's own tooltip from coming up in the note's colours.
TEST_F(HistoryClipboard, ABadPasteChosenFromTheMenuShowsItsNote) {
    // The note's colours, those of Qt's tooltips: nothing else in the window has them.
    constexpr QRgb NoteBackground = qRgb(255, 255, 220);
    const tk::Control& help = form().StaticText(1);
    ASSERT_TRUE(help.Visible());
    PutOnClipboard("Порог\ta\tb\n0,5\tx\n");
    ASSERT_FALSE(HasFailure());
    const std::vector<tk::MenuItem> items = form().PaintBox1_list.ContextMenu();
    const auto paste = std::find_if(items.begin(), items.end(), [](const tk::MenuItem& i) {
        return i.Id == int(MenuId::PasteTable);
    });
    ASSERT_NE(paste, items.end());
    const QImage before = Client();
    ASSERT_EQ(Count(before, NoteBackground), 0);
    desktop.XDoTool({"mousemove", std::to_string(origin.x() + help.Left() + 40),
                     std::to_string(origin.y() + help.Top() + 10), "click", "3"});
    ASSERT_TRUE(
        WaitForScreen([&](const QImage& c) { return Area(c, help) != Area(before, help); }, 3s))
        << "no menu opened";
    const auto downs =
        std::count_if(items.begin(), paste + 1, [](const tk::MenuItem& i) { return i.Enabled; });
    for (int k = 0; k < downs; ++k)
        desktop.Keys("Down");
    desktop.Keys("Return");
    desktop.XDoTool({"mousemove", "1279", "1023"});
    form().PaintBox1_list.ChooseMenuItem(int(MenuId::PasteTable));
    model.Settle();
    ASSERT_FALSE(form().Window.Note().empty()) << "the model took the text for a table";

    EXPECT_TRUE(WaitForScreen([&](const QImage& c) { return Count(c, NoteBackground) > 100; }, 3s))
        << "no note appeared once the menu had closed";
}
