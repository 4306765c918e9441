// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/History.h"
#include "editing/TableText.h"
#include "engine/Collage.h"
#include "engine/NumberText.h"
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> FieldTexts(Form1& form) {
    std::vector<std::string> texts;
    for (FieldId id = 1; id <= FieldCount; ++id)
        texts.push_back(form.Edit(id).Text());
    texts.push_back(form.Edit_Point.Text());
    return texts;
}

// A fresh program with its start-up committed.
struct Session {
    TestApp t;
    Session() { t.Settle(); }
    App& app() { return t.app(); }
    // The strip's handle of `row` pressed, moved `by` lines down in a few moves, let go.
    void DragHandle(int row, int by) {
        tk::PaintBox& strip = t.form().PaintBox2_Diap;
        const int y = app().Strip.Handles[std::size_t(row)].Pos + 5;
        strip.MouseDown(tk::MouseButton::Left, 8, y);
        ASSERT_TRUE(app().Strip.Dragging) << y;
        for (int step = 1; step <= 4; ++step) {
            strip.MouseMove(8, y + by * step / 4);
            t.Advance(30); // drains between the moves
        }
        strip.MouseUp(tk::MouseButton::Left, 8, y + by);
    }
};

struct Undo : testing::Test, Session {};

// Each kind of change is one step: undone, the table, count, colour and every field's text are
// as before; redone, as after.
TEST(UndoSteps, EachKindOfChangeIsOneStepThatUndoAndRedoWalk) {
    struct Case {
        const char* Name;
        std::function<void(Session&)> Change;
    };
    const Case cases[] = {
        {"a typing burst in one field",
         [](Session& u) {
             for (const char* text : {"0", "0,", "0,5", "0,55"}) {
                 u.t.Type(FieldOf(2, FieldKind::A), text);
                 u.t.Advance(200);
             }
         }},
        {"a spin click",
         [](Session& u) {
             u.t.form().UpDown(FieldOf(3, FieldKind::D)).Click(tk::SpinDirection::Up);
         }},
        {"a strip drag", [](Session& u) { u.DragHandle(2, 40); }},
        {"Изменить with all coefficients",
         [](Session& u) {
             u.t.form().RadioButton2.Click();
             u.t.form().Button_variant.Click();
         }},
        {"a new point count",
         [](Session& u) { u.t.form().UpDown_Point.Click(tk::SpinDirection::Up); }},
        {"a typed point count",
         [](Session& u) {
             for (const char* text : {"5", "50", "500"}) {
                 u.t.form().Edit_Point.UserEdit(text);
                 u.t.Advance(200);
             }
         }},
        {"a new colour",
         [](Session& u) {
             u.t.Dialogs.Answer(tk::Rgb(200, 10, 10));
             u.t.form().Button_Color.Click();
         }},
        {"a threshold that opens a row", [](Session& u) { u.t.Type(ThresholdField(4), "0,95"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Session u;
        const TableSnapshot before = SnapshotOf(u.app().Engine, u.app().Look);
        const std::vector<std::string> texts_before = FieldTexts(u.t.form());
        c.Change(u);
        u.t.Settle();
        u.t.Advance(100);
        const TableSnapshot after = SnapshotOf(u.app().Engine, u.app().Look);
        const std::vector<std::string> texts_after = FieldTexts(u.t.form());
        ASSERT_NE(after, before);
        EXPECT_EQ(u.app().History.UndoSteps(), 1);

        // Undo itself draws no random number: only the view fit of the commits that follow
        // does, as it does for typed texts.
        const std::uint64_t random = u.app().Engine.Generator.State;
        EditUndo(u.app());
        EXPECT_EQ(u.app().Engine.Generator.State, random);
        u.t.Settle();
        EXPECT_EQ(u.app().Engine.Table, before.Table);
        EXPECT_EQ(u.app().Engine.RowCount, before.RowCount);
        EXPECT_EQ(u.app().Engine.PointCount, before.PointCount);
        EXPECT_EQ(u.app().Engine.PointColor, before.PointColor);
        EXPECT_EQ(FieldTexts(u.t.form()), texts_before);
        EXPECT_EQ(u.app().History.UndoSteps(), 0);

        EditRedo(u.app());
        u.t.Settle();
        EXPECT_EQ(SnapshotOf(u.app().Engine, u.app().Look), after);
        EXPECT_EQ(FieldTexts(u.t.form()), texts_after);
    }
}

TEST_F(Undo, TheShortcutsUndoAndRedoAndANewChangeDropsTheStepsAhead) {
    tk::Window& window = t.form().Window;
    t.Type(FieldOf(2, FieldKind::F), "1,5");
    t.Settle();
    t.Type(FieldOf(3, FieldKind::F), "1,4");
    t.Settle();
    EXPECT_TRUE(window.PressChord({.Key = 'Z'}));
    t.Settle();
    EXPECT_EQ(t.form().Edit(FieldOf(3, FieldKind::F)).Text(), "1,6");
    EXPECT_TRUE(window.PressChord({.Key = 'Z', .Shift = true}));
    t.Settle();
    EXPECT_EQ(t.form().Edit(FieldOf(3, FieldKind::F)).Text(), "1,4");
    EXPECT_TRUE(window.PressChord({.Key = 'Z'}));
    EXPECT_TRUE(window.PressChord({.Key = 'Z'}));
    t.Settle();
    EXPECT_EQ(t.form().Edit(FieldOf(2, FieldKind::F)).Text(), "1,6");
    EXPECT_TRUE(window.PressChord({.Key = 'Y'}));
    t.Settle();
    EXPECT_EQ(t.form().Edit(FieldOf(2, FieldKind::F)).Text(), "1,5");

    t.Type(FieldOf(4, FieldKind::E), "0,1");
    t.Settle();
    EXPECT_EQ(app().History.RedoSteps(), 0);
    EXPECT_EQ(app().History.UndoSteps(), 2);
}

TEST_F(Undo, RefusedWhileAPictureDevelopsOrARunIsOn) {
    t.Type(FieldOf(2, FieldKind::F), "1,5");
    t.Settle();
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.form().Timer3.Enabled());
    for (const tk::MenuItem& item : t.form().PaintBox1_list.ContextMenu()) {
        if (item.Text == "Отменить" || item.Text == "Повторить") {
            EXPECT_FALSE(item.Enabled) << item.Text;
        }
    }
    t.form().Window.PressChord({.Key = 'Z'});
    t.Advance(5);
    EXPECT_EQ(t.form().Edit(FieldOf(2, FieldKind::F)).Text(), "1,5");
    EXPECT_EQ(app().History.UndoSteps(), 1);

    app().Run.ContinuousOn = true;
    t.form().Timer3.SetEnabled(false);
    EditUndo(app());
    EXPECT_EQ(app().History.UndoSteps(), 1);
}

TEST_F(Undo, KeepsTheLastThousandStepsAndForgetsOlderOnes) {
    const FieldId field = FieldOf(2, FieldKind::E);
    for (int i = 1; i <= History::Capacity + 5; ++i) {
        t.form().UpDown(field).Click(i % 2 ? tk::SpinDirection::Up : tk::SpinDirection::Down);
        t.Settle();
    }
    EXPECT_EQ(app().History.UndoSteps(), History::Capacity);
    for (int i = 0; i < History::Capacity; ++i)
        EditUndo(app());
    t.Settle();
    EXPECT_FALSE(app().History.CanUndo());
    // The oldest five steps are gone: the table is the one after the fifth click.
    EXPECT_EQ(t.form().Edit(field).Text(), "0,01");
}

TEST_F(Undo, AfterARunEachPicturesTableComesBackInTurnAndDevelopsAgain) {
    t.engine().ChunkSize = 10000;
    std::vector<TableSnapshot> pictures;
    t.form().Button_povtor.Click();
    for (int ms = 0; pictures.size() < 3; ++ms) {
        ASSERT_LT(ms, 100000);
        t.Advance(1);
        if (app().Run.ContinuousRunning && !app().Run.CommitPending && t.form().Timer3.Enabled()) {
            const TableSnapshot now = SnapshotOf(app().Engine, app().Look);
            if (pictures.empty() || pictures.back() != now)
                pictures.push_back(now);
        }
    }
    t.form().Button_povtor.Click();
    t.Clock.RunUntil([&] { return !app().Run.ContinuousRunning && !t.form().Timer3.Enabled(); },
                     10000);
    t.Settle();
    // Back from the newest picture's table, one picture at a time.
    while (SnapshotOf(app().Engine, app().Look).Table != pictures.back().Table)
        ASSERT_TRUE(app().History.CanUndo()), EditUndo(app()), t.Settle();
    for (int i = int(pictures.size()) - 2; i >= 0; --i) {
        EditUndo(app());
        t.Settle();
        EXPECT_EQ(app().Engine.Table, pictures[std::size_t(i)].Table) << i;
        EXPECT_EQ(app().Engine.PointColor, pictures[std::size_t(i)].PointColor) << i;
    }
    t.form().Button1_Start.Click();
    t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 10000);
    EXPECT_EQ(app().Engine.Table, pictures.front().Table);
}

// Each change of the next pictures' look, from the menu, Ctrl+D or the tone dialog's "ОК", is
// a step of its own: undone, the look is as before and the table, its fields and the view stay
// as they are; redone, the look is as after. A tone dialog closed with Esc records nothing. The
// tone acts on pictures toned by "Плотность" alone, so its sessions start from one.
TEST(UndoSteps, EachChangeOfLookIsOneStepThatLeavesTheTable) {
    struct Case {
        const char* Name;
        std::function<void(Session&)> Change;
        Look After;
        Look Before = {};
    };
    const auto tone_moves = [](Session& u, bool confirm) {
        u.t.SliderDialogs.Confirm = confirm;
        u.t.SliderDialogs.WhileOpen = [](tk::SliderDialog& dialog) {
            dialog.Move(int(ToneSlider::Brightness), 9);
            dialog.Move(int(ToneSlider::Gamma), 2);
            dialog.Move(int(ToneSlider::Brightness), 12);
        };
        u.t.form().PaintBox1_list.ChooseMenuItem(int(MenuId::Tone));
    };
    const auto menu = [](int id) {
        return [id](Session& u) { u.t.form().PaintBox1_list.ChooseMenuItem(id); };
    };
    const Case cases[] = {
        {"a colouring",
         menu(int(MenuId::ColouringFirst) + int(Colouring::ByLastMap)),
         {.Colours = Colouring::ByLastMap}},
        {"a palette", menu(int(MenuId::PaletteFirst) + 2), {.Palette = 2}},
        {"Плотность by Ctrl+D",
         [](Session& u) { u.t.form().Window.PressChord(Keys::Density); },
         {.Density = true}},
        {"a smoothing", menu(int(MenuId::SmoothingFirst) + 3), {.Smoothing = 3}},
        {"a tone dialog session of three moves",
         [&](Session& u) { tone_moves(u, true); },
         {.Density = true, .Tone = {.Brightness = 12, .Gamma = 2, .Vibrancy = 1}},
         {.Density = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Session u;
        if (c.Before.Density)
            u.t.form().Window.PressChord(Keys::Density);
        ASSERT_EQ(u.app().Look, c.Before);
        u.t.form().Button1_Start.Click();
        ASSERT_TRUE(u.t.Clock.RunUntil([&] { return !u.t.form().Timer3.Enabled(); }, 100000));
        u.t.Type(FieldOf(2, FieldKind::F), "1,5");
        u.t.Settle();
        const std::vector<std::string> texts = FieldTexts(u.t.form());
        const TransformTable table = u.app().Engine.Table;
        const PictureView view = ViewOf(u.app().Engine);
        const int steps = u.app().History.UndoSteps();

        c.Change(u);
        u.t.Settle();
        ASSERT_EQ(u.app().Look, c.After);
        EXPECT_EQ(u.app().History.UndoSteps(), steps + 1);

        EXPECT_TRUE(u.t.form().Window.PressChord(Keys::Undo));
        u.t.Settle();
        EXPECT_EQ(u.app().Look, c.Before);
        EXPECT_EQ(u.app().Engine.Table, table);
        EXPECT_EQ(FieldTexts(u.t.form()), texts);
        EXPECT_EQ(ViewOf(u.app().Engine), view);
        EXPECT_EQ(u.app().History.UndoSteps(), steps);
        const tk::SliderDialog& dialog = u.t.form().ToneDialog1;
        EXPECT_EQ(dialog.Value(int(ToneSlider::Brightness)), ToneSettings().Brightness);

        EXPECT_TRUE(u.t.form().Window.PressChord(Keys::Redo));
        u.t.Settle();
        EXPECT_EQ(u.app().Look, c.After);
        EXPECT_EQ(u.app().Engine.Table, table);
        EXPECT_EQ(dialog.Value(int(ToneSlider::Brightness)), c.After.Tone.Brightness);
    }

    Session u;
    u.t.form().Window.PressChord(Keys::Density);
    const int steps = u.app().History.UndoSteps();
    tone_moves(u, false);
    EXPECT_EQ(u.app().Look, Look{.Density = true});
    EXPECT_EQ(u.app().History.UndoSteps(), steps);
}

// A paste brings a table and a colouring as one step; a colouring chosen after it is the last
// thing the user did, and Ctrl+Z takes back that alone, the next Ctrl+Z the paste with its look.
TEST_F(Undo, AfterAPasteAndALookCtrlZUndoesTheLookFirst) {
    const TransformTable fern = app().Engine.Table;
    t.Clipboard.SetText("Раскраска\tпо отображениям\nПорог\ta\tb\te\tc\td\tf\n"
                        "0,5\t0,5\t0\t0\t0\t0,5\t0\n1\t0,5\t0\t0,5\t0\t0,5\t0\n");
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Paste));
    t.Settle();
    ASSERT_EQ(app().Engine.RowCount, 2);
    ASSERT_EQ(app().Look.Colours, Colouring::ByMaps);
    const TransformTable pasted = app().Engine.Table;
    t.form().PaintBox1_list.ChooseMenuItem(int(MenuId::ColouringFirst) + int(Colouring::ByLastMap));

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    t.Settle();
    EXPECT_EQ(app().Look.Colours, Colouring::ByMaps);
    EXPECT_EQ(app().Engine.Table, pasted);
    EXPECT_EQ(app().Engine.RowCount, 2);

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    t.Settle();
    EXPECT_EQ(app().Look.Colours, Colouring::Single);
    EXPECT_EQ(app().Engine.Table, fern);
    EXPECT_EQ(app().Engine.RowCount, 4);
}

// A typed value still waiting for the edit timer when the look changes is a step before it.
TEST_F(Undo, AnEditWaitingWhenTheLookChangesIsUndoneAfterIt) {
    t.Type(FieldOf(2, FieldKind::F), "1,5");
    ASSERT_FALSE(app().Queue.Empty());
    ASSERT_TRUE(t.form().Window.PressChord(Keys::Density));
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    t.Settle();
    EXPECT_FALSE(app().Look.Density);
    EXPECT_EQ(t.form().Edit(FieldOf(2, FieldKind::F)).Text(), "1,5");
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    t.Settle();
    EXPECT_EQ(t.form().Edit(FieldOf(2, FieldKind::F)).Text(), "1,6");
}

// A tone is shown on the picture on screen as it is chosen, and an undone one is taken off it:
// the toned picture gets back the very pixels it had before the dialog, and redo the dialog's.
TEST_F(Undo, UndoingAToneBringsThePicturesEarlierToneBack) {
    app().Look.Density = true;
    t.form().Button1_Start.Click();
    ASSERT_TRUE(t.Clock.RunUntil([&] { return !t.form().Timer3.Enabled(); }, 100000));
    const tk::Raster before = app().BackBuffer;
    t.SliderDialogs.WhileOpen = [](tk::SliderDialog& dialog) {
        dialog.Move(int(ToneSlider::Brightness), 30);
    };
    t.form().PaintBox1_list.ChooseMenuItem(int(MenuId::Tone));
    const tk::Raster toned = app().BackBuffer;
    ASSERT_FALSE(toned.SamePixels(before));

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    EXPECT_TRUE(app().BackBuffer.SamePixels(before));
    EXPECT_TRUE(t.form().PaintBox1_list.Canvas().SamePixels(before));
    EXPECT_EQ(app().Screen.Look.Tone, ToneSettings());
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Redo));
    EXPECT_TRUE(app().BackBuffer.SamePixels(toned));
    EXPECT_EQ(app().Screen.Look.Tone.Brightness, 30);
}

} // namespace

// A value the fields show in exponent form is one they refuse as typed text; undo and redo
// still give it back.
TEST(UndoSteps, ValuesShownInExponentFormComeBack) {
    const struct {
        const char* Name;
        FieldId Id;
        std::string Typed;
        const char* Shown;
    } cases[] = {
        {"a huge coefficient", FieldOf(2, FieldKind::C), "3" + std::string(297, '0'), "3E297"},
        {"a tiny threshold", ThresholdField(1), "0,00001", "1E-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Session u;
        u.t.Type(c.Id, c.Typed);
        u.t.Settle();
        u.t.form().Edit(c.Id).LoseFocus();
        u.t.Settle();
        ASSERT_EQ(u.t.form().Edit(c.Id).Text(), c.Shown);
        const std::string before = FormatTableText(u.t.engine());
        for (const tk::KeyChord key : {Keys::Undo, Keys::Redo}) {
            u.t.form().Window.PressChord(key);
            u.t.Settle();
        }
        EXPECT_EQ(FormatTableText(u.t.engine()), before);
    }
}

// A redo from one row to three, the first threshold shown in exponent form: the rows its
// thresholds open come back with it.
TEST(UndoSteps, RowsOpenedByAThresholdInExponentFormComeBack) {
    Session u;
    App& app = u.app();
    TableSnapshot three = SnapshotOf(app.Engine, app.Look);
    three.RowCount = 3;
    three.PointCount = 1;
    three.Table[0].Threshold = 1e-7;
    three.Table[1].Threshold = 0.999;
    for (int r = 2; r < MaxRows; ++r)
        three.Table[std::size_t(r)].Threshold = 1;
    TableSnapshot one = three;
    one.RowCount = 1;
    one.Table[0].Threshold = 1;
    one.Table[1].Threshold = 1;
    one.Table[0].Map.A = 9.74765259694823e19;
    app.History.Reset(three);
    app.History.Record(one);
    EditUndo(app);
    u.t.Settle();
    ASSERT_EQ(app.Engine.RowCount, 3);
    EditUndo(app);
    u.t.Settle();
    EditRedo(app);
    u.t.Settle();
    EXPECT_EQ(app.Engine.RowCount, 1);
    EditUndo(app);
    u.t.Settle();
    EXPECT_EQ(app.Engine.RowCount, 3);
    EXPECT_EQ(Row(app.Engine, 1).Threshold, 1e-7);
    EXPECT_EQ(Row(app.Engine, 2).Threshold, 0.999);
}
