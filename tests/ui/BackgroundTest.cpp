// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/FieldId.h"
#include "engine/Look.h"
#include "support/TestApp.h"
#include "ui/BigCopyFixture.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

constexpr tk::Color Face = tk::SystemColor::ButtonFace;

// The big copy's window, its look chosen from the drawing area's menu as the user chooses it.
struct Background : BigCopyFixture {
    void Choose(int id) { area().ChooseMenuItem(id); }
    void ChooseBackground(int k) { Choose(int(MenuId::BackgroundFirst) + k); }

    // How many pixels of `raster` are `colour`.
    static long long Count(const tk::Raster& raster, tk::Color colour) {
        long long n = 0;
        for (int y = 0; y < raster.Height(); ++y)
            for (int x = 0; x < raster.Width(); ++x)
                n += raster.GetPixel(x, y) == colour;
        return n;
    }
    bool Titled() { return t.form().Window.Caption() != std::string(Texts::WindowCaption); }
    std::string Copied() { return t.Clipboard.Text().value_or(""); }
};

bool Has(const std::string& text, const std::string& line) {
    return text.find("\n" + line + "\n") != std::string::npos;
}

// "Фон → Чёрный" under a plain picture: the pixels of the face become black at once and its
// points stay; what a resize adds is black; the copy, the big copy and their text carry it, so
// does the next picture, and a paste of the copied text brings it back after "Как у окна".
TEST_F(Background, BlackIsUnderThePictureOnScreenEveryCopyAndItsTextAndAPasteBringsItBack) {
    Develop();
    const tk::Raster on_face = app().BackBuffer;
    const tk::Color point = app().Screen.Start.PointColor;
    ASSERT_GT(Count(on_face, Face), 0);
    ASSERT_GT(Count(on_face, point), 0);
    const int points_done = t.engine().PointsDone;

    ChooseBackground(1);
    EXPECT_EQ(app().Look.Background, tk::Black);
    EXPECT_EQ(app().Screen.Look.Background, tk::Black);
    EXPECT_EQ(t.engine().PointsDone, points_done) << "nothing developed";
    EXPECT_FALSE(t.form().Timer3.Enabled());
    const tk::Raster& back = app().BackBuffer;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x) {
            const tk::Color was = on_face.GetPixel(x, y);
            ASSERT_EQ(back.GetPixel(x, y), was == Face ? tk::Black : was) << x << "," << y;
        }
    EXPECT_TRUE(area().Canvas().SamePixels(back));
    EXPECT_FALSE(Titled()) << "the picture shows the background chosen";

    // A resize of the window adds black, on the screen as in the back buffer.
    const int width = back.Width(), height = back.Height();
    t.form().Window.UserResize(t.form().Window.Width() + 30, t.form().Window.Height() + 30);
    ASSERT_GT(back.Width(), width);
    ASSERT_GT(back.Height(), height);
    EXPECT_EQ(back.GetPixel(back.Width() - 1, back.Height() - 1), tk::Black);
    EXPECT_EQ(area().Canvas().GetPixel(back.Width() - 1, back.Height() - 1), tk::Black);
    EXPECT_EQ(area().Canvas().GetPixel(width - 1, height + 5), tk::Black);

    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    const std::string copied = Copied();
    EXPECT_TRUE(Has(copied, "Фон\tчёрный")) << copied;
    EXPECT_TRUE(t.Clipboard.Image().SamePixels(back));

    Develop();
    EXPECT_EQ(Count(app().BackBuffer, Face), 0) << "the next picture is on black too";
    EXPECT_GT(Count(app().BackBuffer, tk::Black), 0);
    Choose(int(MenuId::BigCopyFirst) + 2);
    ASSERT_EQ(app().BigCopy.Factor, 2);
    ASSERT_TRUE(t.Clock.RunUntil([&] { return app().BigCopy.Factor == 0; }, 100000));
    const tk::Raster big = t.Clipboard.Image();
    ASSERT_EQ(big.Width(), 2 * back.Width());
    EXPECT_EQ(Count(big, Face), 0);
    EXPECT_EQ(Count(big, tk::Black) + Count(big, point), (long long)big.Width() * big.Height());
    EXPECT_TRUE(Has(t.Clipboard.ImageText().value_or(""), "Фон\tчёрный"));

    ChooseBackground(0);
    EXPECT_EQ(Count(app().BackBuffer, tk::Black), 0);
    EXPECT_GT(Count(app().BackBuffer, Face), 0);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    EXPECT_TRUE(Has(Copied(), "Фон\tкак у окна")) << Copied();

    t.Clipboard.SetText(copied);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Paste));
    t.Settle();
    EXPECT_EQ(app().Look.Background, tk::Black);
    EXPECT_EQ(app().Screen.Look.Background, tk::Black);
    EXPECT_EQ(Count(app().BackBuffer, Face), 0);
}

// A zoom's previews stand for the picture they were drawn over, which comes back when the zoom
// is given up: a background a step brings back meanwhile is that picture's too. The picture
// after an edit is turned to black; in the zoom's rest Ctrl+Z takes back the black (a step of
// the look, under which the zoom goes on) and then the edit, which gives the zoom up: the
// picture comes back on the face, as the undone look has it.
TEST_F(Background, APictureAZoomGivenUpBringsBackHasTheBackgroundAStepBroughtMeanwhile) {
    Develop();
    t.form().Edit(FieldOf(1, FieldKind::F)).SetText("0,1");
    t.Settle();
    Develop();
    const tk::Raster on_face = app().BackBuffer;
    ChooseBackground(1);
    ASSERT_EQ(Count(app().BackBuffer, Face), 0);
    area().Wheel(2, 150, 150);
    t.Clock.Advance(5);
    ASSERT_TRUE(ViewChangePending(app()));
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    ASSERT_TRUE(t.Clock.RunUntil(
        [&] { return !t.form().Timer3.Enabled() && !ViewChangePending(app()); }, 100000));
    ASSERT_EQ(app().Look.Background, Face);
    EXPECT_EQ(app().Screen.Look.Background, Face);
    EXPECT_TRUE(app().BackBuffer.SamePixels(on_face));
    EXPECT_TRUE(area().Canvas().SamePixels(on_face));
}

// "Другой…" opens its own colour dialog at the background there is: its colour is the
// background, written as #RRGGBB, a cancel changes nothing, the point colour's dialog keeps its
// colour, and Ctrl+Z brings the background before back.
TEST_F(Background, AnotherColourComesFromItsOwnDialogAndIsAnUndoStep) {
    Develop();
    const tk::Color point_dialog = t.form().ColorDialog1.GetColor();
    const tk::Color other = tk::Rgb(10, 20, 200);
    t.Dialogs.Answer(other);
    ChooseBackground(3);
    EXPECT_EQ(app().Look.Background, other);
    EXPECT_EQ(app().Screen.Look.Background, other);
    EXPECT_EQ(t.form().ColorDialog1.GetColor(), point_dialog);
    EXPECT_EQ(t.form().BackgroundDialog1.GetColor(), other);
    EXPECT_EQ(Count(app().BackBuffer, Face), 0);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Copy));
    EXPECT_TRUE(Has(Copied(), "Фон\t#0A14C8")) << Copied();
    // The menu marks the colour dialog's item, and shows its colour.
    const std::vector<tk::MenuItem> items = area().ContextMenu();
    const auto background = std::ranges::find(items, std::string("Фон"), &tk::MenuItem::Text);
    ASSERT_NE(background, items.end());
    ASSERT_EQ(background->Children.size(), 4u);
    EXPECT_FALSE(background->Children[1].Checked);
    EXPECT_TRUE(background->Children[3].Checked);
    EXPECT_EQ(background->Children[3].Swatch, std::vector<tk::Color>{other});

    t.Dialogs.Answer(std::nullopt);
    ChooseBackground(3);
    EXPECT_EQ(app().Look.Background, other) << "a cancel";

    ChooseBackground(2);
    EXPECT_EQ(app().Look.Background, tk::White);
    EXPECT_TRUE(t.form().Window.PressChord(Keys::Undo));
    t.Settle();
    EXPECT_EQ(app().Look.Background, other);
    EXPECT_EQ(app().Screen.Look.Background, other);
    EXPECT_EQ(Count(app().BackBuffer, tk::White), 0);
    EXPECT_EQ(t.form().ColorDialog1.GetColor(), point_dialog);
}

// A change of look the counts cannot show (a colouring, a palette of a coloured picture, a
// smoothing, "Плотность") marks the picture on screen as out of date in the window's title, a
// note and what a screen reader hears of it, until a choice brings back the look it was drawn
// in or the next picture is developed; a tone or a background never does, and a palette of a
// picture of one colour neither.
TEST_F(Background, APictureTheLookChosenCannotShowIsMarkedOutOfDateUntilTheNextPicture) {
    Choose(int(MenuId::ColouringFirst) + int(Colouring::ByMaps));
    Choose(int(MenuId::Density));
    Develop();
    ASSERT_FALSE(Titled());
    const std::string unmarked = area().AccessibleDescription();
    const auto marked = [&] {
        return Titled() &&
               t.form().Window.Caption() ==
                   std::string(Texts::WindowCaption) + std::string(Texts::LookBehindTitle) &&
               area().AccessibleDescription().starts_with(Texts::LookBehindDescription);
    };
    const int drawn_palette = app().Look.Palette;

    const int notes = t.form().Window.NotesShown();
    Choose(int(MenuId::PaletteFirst) + (drawn_palette + 1) % 3);
    EXPECT_TRUE(marked()) << "a palette";
    EXPECT_EQ(t.form().Window.NotesShown(), notes + 1);
    EXPECT_EQ(t.form().Window.Note(), Texts::LookBehindNote);
    Choose(int(MenuId::SmoothingFirst) + 3);
    EXPECT_TRUE(marked());
    EXPECT_EQ(t.form().Window.NotesShown(), notes + 1) << "one note while it stays marked";
    Choose(int(MenuId::SmoothingFirst) + 1);
    Choose(int(MenuId::PaletteFirst) + drawn_palette);
    EXPECT_FALSE(Titled()) << "the look drawn in chosen again";
    EXPECT_EQ(area().AccessibleDescription(), unmarked);

    ChooseBackground(1);
    EXPECT_FALSE(Titled()) << "a background";
    Choose(int(MenuId::ColouringFirst) + int(Colouring::ByLastMap));
    EXPECT_TRUE(marked()) << "a colouring";
    t.Settle();
    EXPECT_TRUE(marked()) << "it stays marked while nothing is developed";
    Develop();
    EXPECT_FALSE(Titled()) << "the next picture";
    Choose(int(MenuId::Density));
    EXPECT_TRUE(marked()) << "no density";
    Develop();
    EXPECT_FALSE(Titled());

    // One colour: the palette shows nowhere.
    Choose(int(MenuId::ColouringFirst) + int(Colouring::Single));
    Develop();
    Choose(int(MenuId::PaletteFirst) + (app().Look.Palette + 1) % 3);
    EXPECT_FALSE(Titled());
}

} // namespace
