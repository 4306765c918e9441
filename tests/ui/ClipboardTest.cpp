// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TableText.h"
#include "engine/Palettes.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The look of a new window: one colour, the first palette, the tone's defaults, the face.
const std::string DefaultTableText = "Точек\t70000\n"
                                     "Цвет\t#008000\n"
                                     "Раскраска\tодним цветом\n"
                                     "Палитра\t" +
                                     std::string(Palettes()[0].Name) +
                                     "\n"
                                     "Яркость\t4\n"
                                     "Гамма\t4\n"
                                     "Сочность\t1\n"
                                     "Мягкость\t0\n"
                                     "Спад мягкости\t0,25\n"
                                     "Фон\tкак у окна\n"
                                     "Порог\ta\tb\te\tc\td\tf\n"
                                     "0,01\t0\t0\t0\t0\t0,16\t0\n"
                                     "0,8\t0,85\t0,04\t0\t-0,04\t0,85\t1,6\n"
                                     "0,9\t0,2\t-0,26\t0\t0,23\t0,22\t1,6\n"
                                     "1\t-0,15\t0,28\t0\t0,26\t0,24\t0,44\n";

struct Clipboard : testing::Test {
    TestApp t;
    void SetUp() override { t.Settle(); }
    App& app() { return t.app(); }
    tk::PaintBox& area() { return t.form().PaintBox1_list; }
};

TEST_F(Clipboard, CopyPutsThePictureAndTheTableAsOneItem) {
    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 1000);
    EXPECT_TRUE(t.form().Window.PressChord({.Key = 'C'}));
    EXPECT_EQ(t.Clipboard.Text(), DefaultTableText);
    ASSERT_TRUE(t.Clipboard.HasImage());
    const tk::Raster& image = t.Clipboard.Image();
    const tk::PaintBox& area = t.form().PaintBox1_list;
    ASSERT_EQ(image.Width(), area.Width());
    ASSERT_EQ(image.Height(), area.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            ASSERT_EQ(image.GetPixel(x, y), app().BackBuffer.GetPixel(x, y)) << x << "," << y;

    PaintBox1_listMenuItem(app(), int(MenuId::CopyTable));
    EXPECT_FALSE(t.Clipboard.HasImage());
}

TEST_F(Clipboard, APastedTableIsOneStepThroughTheCommitRules) {
    CopyTable(app());
    const TableSnapshot original = SnapshotOf(app().Engine, app().Look);
    t.form().RadioButton2.Click();
    t.form().Button_variant.Click();
    t.form().UpDown_Point.Click(tk::SpinDirection::Up);
    t.Type(ThresholdField(4), "0,95"); // a fifth row
    t.Settle();
    const int steps = app().History.UndoSteps();

    EXPECT_TRUE(t.form().Window.PressChord({.Key = 'V'}));
    t.Settle();
    EXPECT_EQ(app().Engine.Table[0], original.Table[0]);
    EXPECT_EQ(app().Engine.Table[3], original.Table[3]);
    EXPECT_EQ(app().Engine.RowCount, 4);
    EXPECT_EQ(app().Engine.PointCount, 70000);
    EXPECT_EQ(app().Engine.PointColor, tk::Green);
    EXPECT_FALSE(t.form().Edit(ThresholdField(5)).Visible());
    EXPECT_EQ(app().History.UndoSteps(), steps + 1);

    // Out of order and out of range: clamped as if typed.
    t.Clipboard.SetText(
        "Порог\ta\tb\te\tc\td\tf\n0,5\t0\t0\t0\t0\t0,16\t0\n0,3\t9\t0\t0\t0\t0,5\t0\n"
        "1\t0,5\t0\t0\t0\t0,5\t0\n");
    PasteTable(app());
    t.Settle();
    EXPECT_EQ(app().Engine.RowCount, 3);
    EXPECT_LT(Row(app().Engine, 1).Threshold, Row(app().Engine, 2).Threshold);
    EXPECT_EQ(t.form().Window.NotesShown(), 0);
}

TEST_F(Clipboard, ATextThatIsNotATableChangesNothingAndSaysWhy) {
    const std::string header = "Порог\ta\tb\te\tc\td\tf\n";
    const std::string row = "0,5\t0\t0\t0\t0\t0,16\t0\n";
    const auto repeated = [](const std::string& line, int times) {
        std::string text;
        for (int i = 0; i < times; ++i)
            text += line;
        return text;
    };
    const std::string map = "0.5 0 0 0.5 0 0 1\n";
    struct Case {
        const char* Name;
        std::optional<std::string> Text;
        const char* Note;
    };
    const Case cases[] = {
        {"an empty clipboard", std::nullopt, "В буфере обмена нет текста"},
        {"only blanks", "\n \n", "В буфере обмена нет текста"},
        {"a sentence", "Привет",
         "Строка 1: не таблица: нет ни заголовка «Порог a b e c d f», ни «Имя {», ни 6 или 7 "
         "чисел"},
        {"no header after the count", "Точек\t500\nПривет",
         "Строка 2: нет заголовка «Порог a b e c d f» — это не таблица"},
        {"a row of six", header + "0,5\t0\t0\t0\t0\t0,16\n",
         "Строка 2: нужно 7 чисел через табуляцию"},
        {"letters", header + "0,5\tx\t0\t0\t0\t0,16\t0\n", "Строка 2: не число"},
        {"a point and a comma", header + "0.5,1\t0\t0\t0\t0\t0,16\t0\n", "Строка 2: не число"},
        {"a header alone", header, "В таблице нет ни одной строки"},
        {"eleven rows", header + repeated(row, 11), "Строка 12: в таблице больше 10 строк"},
        {"a bad colour", "Цвет\tзелёный\n" + header + row, "Строка 1: цвет пишется как #RRGGBB"},
        {"a bad count", "Точек\tмного\n" + header + row, "Строка 1: число точек — только цифры"},
        {"a colouring there is not", "Точек\t500\nРаскраска\tпо строкам\n" + header + row,
         "Строка 2: раскраска бывает «одним цветом», «по отображениям» или «по последнему "
         "отображению»"},
        {"a palette there is not", "Палитра\tнет такой\n" + header + row,
         "Строка 1: нет палитры с таким названием"},
        {"a brightness beyond the slider's", "Яркость\t51\n" + header + row,
         "Строка 1: яркость — число от 0,1 до 50"},
        {"a gamma that is no number", "Гамма\tчетыре\n" + header + row,
         "Строка 1: гамма — число от 1 до 10"},
        {"a vibrancy below nought", "Сочность\t-0,5\n" + header + row,
         "Строка 1: сочность — число от 0 до 1"},
        {"a softness beyond the slider's", "Точек\t500\nМягкость\t9\n" + header + row,
         "Строка 2: мягкость — число от 0 до 8"},
        {"a fall-off of nought", "Спад мягкости\t0\n" + header + row,
         "Строка 1: спад мягкости — число от 0,1 до 1"},
        {"a background there is not", "Фон\tсиний\n" + header + row,
         "Строка 1: фон бывает «как у окна», «чёрный», «белый» или цветом #RRGGBB"},
        {"a huge text", std::string(1 << 20, '1'),
         "Текст в буфере обмена слишком длинный для таблицы"},
        {"a number no field holds", header + "1\t2E15\t0\t0\t0\t0\t0\n",
         "Строка 2: число слишком велико для поля (от 10¹⁵)"},
        {"twelve maps", "many {\n" + repeated(map, 12) + "}\n",
         "В таблице не больше 10 строк, в тексте 12 отображений"},
        {"twenty-one maps", repeated(map, 21),
         "В таблице не больше 10 строк, в тексте 21 отображение"},
        {"twenty-two maps", repeated(map, 22),
         "В таблице не больше 10 строк, в тексте 22 отображения"},
        {"a 3-D entry", "fern (3D) {\n 0 0 0 0 0.18 0 0 0 0 0 0 0 0.01\n}\n",
         "«fern (3D)»: трёхмерная таблица, здесь только плоские"},
        {"a 3-D line", "fern {\n 0 0 0 0 0.18 0 0 0 0 0 0 0 0.01\n}\n",
         "Строка 2: трёхмерная таблица, здесь только плоские"},
        {"a line of words", "f {\n" + map + " a b c d e f g\n}",
         "Строка 3: не строка из 6 или 7 чисел"},
        {"five numbers", "f {\n 1 2 3 4 5\n}", "Строка 2: нужно 6 или 7 чисел, здесь 5"},
        {"some probabilities missing", map + "0.5 0 0 0.5 1 0\n",
         "Строка 2: вероятность есть не во всех строках"},
        {"a negative probability", map + "0.5 0 0 0.5 1 0 -1\n",
         "Строка 2: вероятность меньше нуля"},
        {"no probability above zero", "0.5 0 0 0.5 0 0 0\n", "Все вероятности равны нулю"},
        {"commas that may be decimal ones", "0,5, 0, 0, 0,5, 0, 0",
         "Строка 1: запятая может быть и десятичной, и разделителем чисел"},
        {"commas read two ways", "0,5 0 0 0,5 0 0\n0.5, 0, 0, 0.5, 1, 0\n",
         "Строка 2: запятая здесь не такая, как в строках выше: в одних она десятичная, в других "
         "разделяет числа"},
        {"an entry never closed", "Fern {\n" + map, "Таблица «Fern» не закрыта скобкой «}»"},
        {"an unnamed entry never closed", "{\n" + map, "Таблица не закрыта скобкой «}»"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableSnapshot before = SnapshotOf(app().Engine, app().Look);
        const Look look_before = app().Look;
        const int notes = t.form().Window.NotesShown();
        t.Clipboard.SetText(c.Text);
        PaintBox1_listMenuItem(app(), int(MenuId::PasteTable));
        t.Settle();
        EXPECT_EQ(SnapshotOf(app().Engine, app().Look), before);
        EXPECT_EQ(app().Look, look_before);
        EXPECT_EQ(t.form().Window.NotesShown(), notes + 1);
        EXPECT_EQ(t.form().Window.Note(), c.Note);
        EXPECT_FALSE(app().History.CanUndo());
    }
}

// A picture copied here carries its table inside it: another program may pass on the image
// alone, and Ctrl+V takes the table from it as from a text, one step, bad text refused.
TEST_F(Clipboard, APictureAloneBringsTheTableItCarries) {
    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 1000);
    t.form().RadioButton2.Click();
    t.form().Button_variant.Click();
    t.Settle();
    t.form().Button1_Start.Click();
    t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 1000);
    EXPECT_TRUE(t.form().Window.PressChord({.Key = 'C'}));
    ASSERT_EQ(t.Clipboard.ImageText(), t.Clipboard.Text());
    const std::string varied = *t.Clipboard.Text();
    const TableSnapshot copied = SnapshotOf(app().Engine, app().Look);
    const tk::Raster picture = t.Clipboard.Image();
    t.form().Button_variant.Click();
    t.Settle();
    ASSERT_NE(SnapshotOf(app().Engine, app().Look), copied);
    const int steps = app().History.UndoSteps();

    t.Clipboard.SetImage(picture, varied);
    EXPECT_TRUE(t.form().Window.PressChord({.Key = 'V'}));
    t.Settle();
    EXPECT_EQ(SnapshotOf(app().Engine, app().Look), copied);
    EXPECT_EQ(app().History.UndoSteps(), steps + 1);
    EXPECT_EQ(t.form().Window.NotesShown(), 0);

    struct Case {
        const char* Name;
        std::optional<std::string> Carried;
        const char* Note;
    };
    const Case cases[] = {
        {"an image without a table", std::nullopt, "В картинке нет таблицы"},
        {"an image whose table is broken", "Порог\ta\tb\te\tc\td\tf\n0,5\tx\t0\t0\t0\t0\t0\n",
         "Строка 2: не число"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TableSnapshot before = SnapshotOf(app().Engine, app().Look);
        const int notes = t.form().Window.NotesShown();
        t.Clipboard.SetImage(picture, c.Carried);
        PasteTable(app());
        t.Settle();
        EXPECT_EQ(SnapshotOf(app().Engine, app().Look), before);
        EXPECT_EQ(t.form().Window.NotesShown(), notes + 1);
        EXPECT_EQ(t.form().Window.Note(), c.Note);
    }
}

// A copied picture carries its own look, the table alone the next pictures'; a paste, of the
// picture alone too, brings the look back into the next pictures and the tone dialog, and a
// text without the look's lines leaves it as it is. The density and smoothing are not carried.
TEST_F(Clipboard, ThePicturesLookTravelsWithItsTextAndItsImage) {
    Look pictures;
    pictures.Colours = Colouring::ByMaps;
    pictures.Palette = 2;
    pictures.Tone = {.Brightness = 12.5, .Gamma = 2, .Vibrancy = 0.5};
    Look next;
    next.Colours = Colouring::ByLastMap;
    next.Palette = 1;
    app().Look = pictures;
    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 1000);
    app().Look = next;

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    const std::string copied = t.Clipboard.Text().value_or("");
    EXPECT_NE(copied.find("Раскраска\tпо отображениям\nПалитра\t" +
                          std::string(Palettes()[2].Name) +
                          "\nЯркость\t12,5\nГамма\t2\nСочность\t0,5\n"),
              std::string::npos)
        << copied;
    const tk::Raster picture = t.Clipboard.Image();
    CopyTable(app());
    EXPECT_NE(t.Clipboard.Text().value_or("").find("Раскраска\tпо последнему отображению\n"),
              std::string::npos);

    app().Look = {.Density = true, .Tone = {}, .Smoothing = 2};
    t.Clipboard.SetImage(picture, copied);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Paste));
    t.Settle();
    Look expected = pictures;
    expected.Density = true;
    expected.Smoothing = 2;
    EXPECT_EQ(app().Look, expected);
    const tk::SliderDialog& dialog = t.form().ToneDialog1;
    EXPECT_EQ(dialog.Value(int(ToneSlider::Brightness)), 12.5);
    EXPECT_EQ(dialog.Value(int(ToneSlider::Gamma)), 2);
    EXPECT_EQ(dialog.Value(int(ToneSlider::Vibrancy)), 0.5);

    t.Clipboard.SetText("Порог\ta\tb\te\tc\td\tf\n1\t0,5\t0\t0\t0\t0,5\t0\n");
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Paste));
    t.Settle();
    EXPECT_EQ(app().Engine.RowCount, 1);
    EXPECT_EQ(app().Look, expected);
}

// "Проявить" and the ticks until the picture is done.
void DevelopToTheEnd(TestApp& t) {
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    t.Settle();
}

// Row 2's a, the count, the colour and the next pictures' palette changed after the default
// leaf was drawn: Ctrl+C and the big copy carry the leaf's table, count, colour and look, and a
// paste of the picture brings those back; "Копировать таблицу" copies the fields.
TEST_F(Clipboard, ACopiedPictureCarriesTheTableThatDrewItNotTheFieldsEditedSince) {
    t.engine().ChunkSize = 100000;
    DevelopToTheEnd(t);
    t.Type(FieldOf(2, FieldKind::A), "0,5");
    t.form().Edit_Point.UserEdit("500");
    t.Dialogs.Answer(tk::Rgb(200, 10, 10));
    t.form().Button_Color.Click();
    ChoosePalette(app(), 1);
    t.Advance(100); // the colour is taken at the edit timer's next tick
    t.Settle();

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    EXPECT_EQ(t.Clipboard.Text(), DefaultTableText);
    EXPECT_EQ(t.Clipboard.ImageText(), DefaultTableText);
    const tk::Raster picture = t.Clipboard.Image();

    CopyTable(app());
    const std::string fields = t.Clipboard.Text().value_or("");
    for (const std::string& line : {std::string("Точек\t500\n"), std::string("Цвет\t#C80A0A\n"),
                                    "Палитра\t" + std::string(Palettes()[1].Name) + "\n",
                                    std::string("0,8\t0,5\t0,04\t0\t-0,04\t0,85\t1,6\n")})
        EXPECT_NE(fields.find(line), std::string::npos) << line << " in\n" << fields;

    area().ChooseMenuItem(int(MenuId::BigCopyFirst) + 2);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
    EXPECT_EQ(t.Clipboard.Text(), DefaultTableText);

    const int steps = app().History.UndoSteps();
    t.Clipboard.SetImage(picture, DefaultTableText);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Paste));
    t.Settle();
    EXPECT_EQ(Row(app().Engine, 2).Map.A, 0.85);
    EXPECT_EQ(app().Engine.PointCount, 70000);
    EXPECT_EQ(app().Engine.PointColor, tk::Green);
    EXPECT_EQ(app().Look, Look());
    EXPECT_EQ(app().History.UndoSteps(), steps + 1);
}

// A big copy carries the text of the picture as it was when the copy started, the tone the copy
// is drawn in too, though the tone dialog re-tones the picture on screen while the copy develops.
TEST_F(Clipboard, ABigCopyCarriesThePictureAsItWasWhenTheCopyStarted) {
    t.engine().ChunkSize = 100000;
    app().Look.Density = true;
    DevelopToTheEnd(t);
    area().ChooseMenuItem(int(MenuId::BigCopyFirst) + 2);
    ASSERT_EQ(app().BigCopy.Factor, 2);
    t.SliderDialogs.WhileOpen = [](tk::SliderDialog& dialog) {
        dialog.Move(int(ToneSlider::Brightness), 20);
    };
    area().ChooseMenuItem(int(MenuId::Tone));
    ASSERT_EQ(app().Screen.Look.Tone.Brightness, 20);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
    EXPECT_EQ(t.Clipboard.Text(), DefaultTableText);
    // Ctrl+C copies the picture as it is shown now.
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    EXPECT_NE(t.Clipboard.Text().value_or("").find("Яркость\t20\n"), std::string::npos);
}

// What drew the drawing area's pixels need not be what the fields hold: a continuous run's
// pictures each have their own table, and a preview (the collage's of a dragged map, a zoom's
// of the view to come) draws the table it was started from in the picture's place. Each copy
// carries the table that drew what it shows, whatever is typed into the fields afterwards.
TEST_F(Clipboard, EachPictureOnTheAreaIsCopiedWithItsOwnTable) {
    const FieldId later = FieldOf(3, FieldKind::F);
    // The edit after the picture, which no copy of it may carry.
    const auto edit_after = [&] {
        t.Type(later, "1,2");
        t.Settle();
    };
    const auto copied = [&] {
        EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
        return t.Clipboard.Text().value_or("");
    };

    {
        SCOPED_TRACE("a continuous run");
        TestApp run;
        run.Settle();
        run.engine().ChunkSize = 2000;
        run.form().Button_povtor.Click();
        std::vector<std::string> tables;
        for (int ms = 0; tables.size() < 3 && ms < 100000; ++ms) {
            run.Advance(1);
            const EngineState& e = run.engine();
            // A picture under way with some of its points drawn.
            if (!run.form().Timer3.Enabled() || run.app().Run.CommitPending || e.PointsDone < 2 ||
                e.PointsDone >= e.PointCount)
                continue;
            const std::string drawing = FormatTableText(e);
            if (!tables.empty() && tables.back() == drawing)
                continue;
            ASSERT_TRUE(run.form().Window.PressChord(Keys::Copy));
            EXPECT_EQ(run.Clipboard.Text(), drawing);
            tables.push_back(drawing);
        }
        ASSERT_EQ(tables.size(), 3u);
        run.form().Button_povtor.Click();
    }

    t.engine().ChunkSize = 100000;
    DevelopToTheEnd(t);
    {
        SCOPED_TRACE("the collage's preview of a dragged map");
        ToggleCollage(app());
        const Parallelogram shape = CollageRowShape(app(), 2);
        const int x = int((shape[0].X + shape[2].X) / 2);
        const int y = int((shape[0].Y + shape[2].Y) / 2);
        area().MouseDown(tk::MouseButton::Left, x, y);
        ASSERT_TRUE(app().Collage.Dragging);
        area().MouseMove(x + 15, y + 10);
        t.Advance(20);
        area().MouseUp(tk::MouseButton::Left, x + 15, y + 10);
        t.Settle();
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !CollageHasWork(app()); }, 100000));
        const std::string dragged = FormatTableText(t.engine());
        ASSERT_NE(dragged, DefaultTableText);
        edit_after();
        EXPECT_EQ(copied(), dragged);
        ToggleCollage(app());
    }
    {
        SCOPED_TRACE("a zoom's preview");
        DevelopToTheEnd(t);
        // The preview draws the table the fields hold as the wheel turns.
        t.Type(later, "1,1");
        t.Settle();
        const std::string zoomed = FormatTableText(t.engine());
        area().Wheel(1, area().Width() / 2, area().Height() / 2);
        // The preview has taken the area, and the picture waits for the wheel to rest.
        ASSERT_TRUE(t.Clock.RunUntil([&] { return !app().View.Preview.Due; }, 1000));
        ASSERT_TRUE(app().View.PictureDue);
        t.Type(later, "0,9");
        EXPECT_EQ(copied(), zoomed);
    }
}

// The picture's text is read only when the text beside it is no table: on the desktop
// reading it fetches the picture's whole file.
TEST_F(Clipboard, ATableTextBesideAPictureIsPastedWithoutReadingThePicture) {
    t.engine().ChunkSize = 100000;
    t.form().Button1_Start.Click();
    t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 1000);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    ASSERT_TRUE(t.Clipboard.HasImage());
    const TableSnapshot copied = SnapshotOf(app().Engine, app().Look);
    t.form().RadioButton2.Click();
    t.form().Button_variant.Click();
    t.Settle();
    ASSERT_NE(SnapshotOf(app().Engine, app().Look), copied);

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Paste));
    t.Settle();
    EXPECT_EQ(SnapshotOf(app().Engine, app().Look), copied);
    EXPECT_EQ(t.Clipboard.ImageTextReads(), 0);
}

// An entry of a collection, as another program puts it on the clipboard: one step through the
// commit rules, a note that names the entry taken, and Ctrl+Z brings the table before back.
TEST_F(Clipboard, AnIfsEntryIsPastedAsOneStepAndNamedWhenTakenFromACollection) {
    const TableSnapshot original = SnapshotOf(app().Engine, app().Look);
    t.Clipboard.SetText("; two tables\n"
                        "Dragon { ; Heighway's\n"
                        "  0.5 -0.5 0.5  0.5 0 0 0.5\n"
                        " -0.5 -0.5 0.5 -0.5 1 0 0.5\n"
                        "}\n"
                        "Triangle {\n 0.5 0 0 0.5 0 0\n}\n");
    EXPECT_TRUE(t.form().Window.PressChord({.Key = 'V'}));
    t.Settle();
    EXPECT_EQ(t.form().Window.Note(), "Взята таблица «Dragon»");
    EXPECT_EQ(app().Engine.RowCount, 2);
    EXPECT_FALSE(t.form().Edit(ThresholdField(3)).Visible());
    const std::pair<FieldId, const char*> shown[] = {{ThresholdField(1), "0,5"},
                                                     {FieldOf(1, FieldKind::B), "-0,5"},
                                                     {ThresholdField(2), "1"},
                                                     {FieldOf(2, FieldKind::A), "-0,5"},
                                                     {FieldOf(2, FieldKind::E), "1"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(t.form().Edit(id).Text(), text) << id;
    EXPECT_EQ(Row(app().Engine, 2).Map, (Coefficients{-0.5, -0.5, 0.5, -0.5, 1, 0}));
    EXPECT_EQ(app().History.UndoSteps(), 1);

    EXPECT_TRUE(t.form().Window.PressChord({.Key = 'Z'}));
    t.Settle();
    EXPECT_EQ(SnapshotOf(app().Engine, app().Look), original);
    EXPECT_TRUE(t.form().Edit(ThresholdField(4)).Visible());
}

TEST_F(Clipboard, TheRowsTooltipsShowTheirShareAndShrinking) {
    struct Case {
        int Row;
        const char* Tip;
    };
    const Case cases[] = {
        {1, "Доля точек: 1 %\nСжатие площади |ad − bc|: 0\nНаибольшее растяжение: 0,16"},
        {2, "Доля точек: 79 %\nСжатие площади |ad − bc|: 0,7241\nНаибольшее растяжение: 0,8509"},
        {3, "Доля точек: 10 %\nСжатие площади |ad − bc|: 0,1038\nНаибольшее растяжение: 0,3407"},
        {4, "Доля точек: 10 %\nСжатие площади |ad − bc|: 0,1088\nНаибольшее растяжение: 0,3792"},
    };
    for (const Case& c : cases)
        for (FieldId id = ThresholdField(c.Row); id < ThresholdField(c.Row) + 7; ++id)
            EXPECT_EQ(t.form().Edit(id).ToolTip(), c.Tip) << id;
    EXPECT_EQ(
        t.form().PaintBox2_Diap.ToolTip(),
        "Доли точек по строкам:\nСтрока 1: 1 %\nСтрока 2: 79 %\nСтрока 3: 10 %\nСтрока 4: 10 %");

    // A map that does not contract says so at once.
    t.Type(FieldOf(2, FieldKind::A), "1,2");
    t.Settle();
    EXPECT_NE(t.form().Edit(ThresholdField(2)).ToolTip().find("не сжимает"), std::string::npos);
}

// Each item shows the shortcut that does the same from anywhere in the window, and a choice
// is reported by the item's id, however the menu is ordered.
TEST_F(Clipboard, MenuItemsShowTheirShortcutsAndAreChosenById) {
    const struct {
        MenuId Id;
        const char* Shortcut;
    } expected[] = {{MenuId::Copy, "Ctrl+C"},
                    {MenuId::CopyTable, ""},
                    {MenuId::PasteTable, "Ctrl+V"},
                    {MenuId::Undo, "Ctrl+Z"},
                    {MenuId::Redo, "Ctrl+Shift+Z"}};
    const std::vector<tk::MenuItem> items = t.form().PaintBox1_list.ContextMenu();
    for (const auto& e : expected) {
        const auto item = std::find_if(items.begin(), items.end(),
                                       [&](const tk::MenuItem& i) { return i.Id == int(e.Id); });
        ASSERT_NE(item, items.end()) << int(e.Id);
        EXPECT_EQ(item->Shortcut, e.Shortcut) << item->Text;
    }
    t.form().PaintBox1_list.ChooseMenuItem(int(MenuId::CopyTable));
    EXPECT_EQ(t.Clipboard.Text(), DefaultTableText);
    EXPECT_FALSE(t.Clipboard.HasImage());
}

} // namespace

// A copy right after typing, before the edit timer's tick, holds what was typed.
TEST_F(Clipboard, ACopyHoldsTheEditsNotYetCommitted) {
    t.Type(FieldOf(2, FieldKind::E), "0,5");
    ASSERT_FALSE(app().Queue.Empty());
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    const std::optional<std::string> text = t.Clipboard.Text();
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("0,8\t0,85\t0,04\t0,5\t"), std::string::npos) << *text;
}
