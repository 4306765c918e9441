// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/History.h"
#include "editing/TableText.h"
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
        const TableSnapshot before = SnapshotOf(u.app().Engine);
        const std::vector<std::string> texts_before = FieldTexts(u.t.form());
        c.Change(u);
        u.t.Settle();
        u.t.Advance(100);
        const TableSnapshot after = SnapshotOf(u.app().Engine);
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
        EXPECT_EQ(SnapshotOf(u.app().Engine), after);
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
            const TableSnapshot now = SnapshotOf(app().Engine);
            if (pictures.empty() || pictures.back() != now)
                pictures.push_back(now);
        }
    }
    t.form().Button_povtor.Click();
    t.Clock.RunUntil([&] { return !app().Run.ContinuousRunning && !t.form().Timer3.Enabled(); },
                     10000);
    t.Settle();
    // Back from the newest picture's table, one picture at a time.
    while (SnapshotOf(app().Engine).Table != pictures.back().Table)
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
