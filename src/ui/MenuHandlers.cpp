// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Look.h"
#include "engine/Palettes.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The drawing area's context menu: every item with its shortcut, greyed while it cannot act,
// and the item chosen handed to its handler however it was chosen.

namespace {

// How many of a palette's entries its swatch shows, evenly spread from the first to the last.
constexpr std::size_t SwatchColours = 16;

// The id -1 is no MenuId's value, so the head of a submenu matches no command in
// PaintBox1_listMenuItem; the ids that mean something are its children's. The children come by
// value and are moved in, so a caller hands over its vector.
tk::MenuItem Submenu(std::string_view text, std::vector<tk::MenuItem> children) {
    return {.Text = std::string(text),
            .Id = -1,
            .Enabled = true,
            .Shortcut = {},
            .Children = std::move(children)};
}

// One item of a group of which one is chosen. The group's rule is not kept here: the caller works
// out `checked` for each item from the look.
tk::MenuItem Choice(std::string_view text, int id, bool checked) {
    return {.Text = std::string(text),
            .Id = id,
            .Enabled = true,
            .Shortcut = {},
            .Checkable = true,
            .Checked = checked,
            .Radio = true};
}

// The palette must have at least one entry; one with fewer than SwatchColours repeats some of
// them.
std::vector<tk::Color> Swatch(const Palette& palette) {
    std::vector<tk::Color> swatch;
    // Multiplying before the division spreads the rounding and makes the last step land exactly on
    // the last entry. With 256 entries the index is k * 255 / 15, that is 0, 17, 34 and so on to
    // 255.
    for (std::size_t k = 0; k < SwatchColours; ++k)
        swatch.push_back(palette.Entries[k * (palette.Entries.size() - 1) / (SwatchColours - 1)]);
    return swatch;
}

// The backgrounds "Фон" names, in the order of Texts::BackgroundNames; the last is the colour
// dialog's, any other.
constexpr std::array<tk::Color, 3> NamedBackgrounds = {tk::SystemColor::ButtonFace, tk::Black,
                                                       tk::White};
// LookMenus and ChooseLookItem both take the one name past the end of NamedBackgrounds for the
// colour dialog's, so a colour added there needs its name too: 3 colours, 4 names.
static_assert(NamedBackgrounds.size() + 1 == Texts::BackgroundNames.size(),
              "a name for each background, and one for the colour dialog's");

// "Раскраска", "Палитра", "Сглаживание" and "Фон", each a choice of one, as the next picture
// will be.
std::vector<tk::MenuItem> LookMenus(const Look& look) {
    std::vector<tk::MenuItem> colourings;
    // k is the name's index, the Colouring's value and the offset of the id all at once, so the
    // names must stand in the order of the enum. The third has k = 2 and id 302, which
    // ChooseLookItem turns back into Colouring(2).
    for (std::size_t k = 0; k < Texts::ColouringNames.size(); ++k)
        colourings.push_back(Choice(Texts::ColouringNames[k], int(MenuId::ColouringFirst) + int(k),
                                    look.Colours == Colouring(k)));
    std::vector<tk::MenuItem> palettes;
    for (std::size_t k = 0; k < Palettes().size(); ++k) {
        palettes.push_back(Choice(Palettes()[k].Name, int(MenuId::PaletteFirst) + int(k),
                                  std::size_t(look.Palette) == k));
        palettes.back().Swatch = Swatch(Palettes()[k]);
    }
    std::vector<tk::MenuItem> smoothings;
    // Smoothing counts from 1 while its names count from 0: one cell a side takes name 0 and id
    // 501, and id 500 belongs to no item.
    for (int cells = 1; cells <= MostSmoothing; ++cells)
        smoothings.push_back(Choice(Texts::SmoothingNames[std::size_t(cells - 1)],
                                    int(MenuId::SmoothingFirst) + cells, look.Smoothing == cells));
    std::vector<tk::MenuItem> backgrounds;
    for (std::size_t k = 0; k < Texts::BackgroundNames.size(); ++k) {
        // False for the last name alone, which has no entry in NamedBackgrounds to compare with.
        const bool named = k < NamedBackgrounds.size();
        // The last item is checked when the look's background is none of the named ones, so some
        // item is checked whatever the colour.
        const bool checked =
            named ? look.Background == NamedBackgrounds[k]
                  : std::ranges::find(NamedBackgrounds, look.Background) == NamedBackgrounds.end();
        backgrounds.push_back(
            Choice(Texts::BackgroundNames[k], int(MenuId::BackgroundFirst) + int(k), checked));
        // The colour dialog's item shows the colour it gave, once it has.
        if (!named && checked)
            backgrounds.back().Swatch = {look.Background};
    }
    return {Submenu(Texts::MenuColouring, std::move(colourings)),
            Submenu(Texts::MenuPalette, std::move(palettes)),
            Submenu(Texts::MenuSmoothing, std::move(smoothings)),
            Submenu(Texts::MenuBackground, std::move(backgrounds))};
}

// The look's choices, if `id` is one of them.
bool ChooseLookItem(App& app, int id) {
    // A half-open range: a count of 4 from 600 takes in 600 to 603. The first ids stand 100 apart,
    // so the ranges stay separate while no list outgrows 100 items.
    const auto within = [id](MenuId first, std::size_t count) {
        return id >= int(first) && id < int(first) + int(count);
    };
    // Each branch takes its first id off again to get back the value LookMenus put in. Smoothing's
    // range is one longer and leaves out its first id, since its offsets run from 1 to
    // MostSmoothing.
    if (within(MenuId::ColouringFirst, Texts::ColouringNames.size()))
        ChooseColouring(app, Colouring(id - int(MenuId::ColouringFirst)));
    else if (within(MenuId::PaletteFirst, Palettes().size()))
        ChoosePalette(app, id - int(MenuId::PaletteFirst));
    else if (within(MenuId::SmoothingFirst, std::size_t(MostSmoothing) + 1) &&
             id > int(MenuId::SmoothingFirst))
        ChooseSmoothing(app, id - int(MenuId::SmoothingFirst));
    else if (within(MenuId::BackgroundFirst, NamedBackgrounds.size()))
        ChooseBackground(app, NamedBackgrounds[std::size_t(id - int(MenuId::BackgroundFirst))]);
    else if (id == int(MenuId::BackgroundFirst) + int(NamedBackgrounds.size()))
        ChooseOtherBackground(app);
    else
        return false;
    // Tells PaintBox1_listMenuItem that the id has been dealt with, so its switch is not reached.
    return true;
}

} // namespace

// The list is built anew from the state of `app` at each call, so its checks and greyed items are
// right for that moment only.
std::vector<tk::MenuItem> PaintBox1_listContextMenu(App& app) {
    // Asked once, so that undo and redo are greyed by the same answer.
    const bool refused = HistoryRefused(app);
    // A command without a key gets an empty shortcut, as the copying of the table does.
    const auto command = [](std::string_view text, MenuId id, bool enabled,
                            std::optional<tk::KeyChord> key = std::nullopt) {
        return tk::MenuItem{.Text = std::string(text),
                            .Id = int(id),
                            .Enabled = enabled,
                            .Shortcut = key ? tk::ChordText(*key) : std::string()};
    };
    // Before the first picture there is no picture to copy; Ctrl+C copies the table alone.
    const bool picture = app.Form.PaintBox1_list.Visible();
    // Fit asks for both run flags to be off: a stopped run still completing its last picture has
    // ContinuousOn off but ContinuousRunning on.
    std::vector<tk::MenuItem> items = {
        command(Texts::MenuCopy, MenuId::Copy, picture, Keys::Copy),
        command(Texts::MenuCopyTable, MenuId::CopyTable, true),
        command(Texts::MenuPasteTable, MenuId::PasteTable, true, Keys::Paste),
        ExampleMenu(),
        command(Texts::MenuUndo, MenuId::Undo, !refused && app.History.CanUndo(), Keys::Undo),
        command(Texts::MenuRedo, MenuId::Redo, !refused && app.History.CanRedo(), Keys::Redo),
        tk::MenuItem{.Text = std::string(Texts::MenuCollage),
                     .Id = int(MenuId::Collage),
                     .Shortcut = tk::ChordText(Keys::Collage),
                     .Checkable = true,
                     .Checked = app.Collage.On},
        BigCopyMenu(app),
        tk::MenuItem{.Text = std::string(Texts::MenuFit),
                     .Id = int(MenuId::Fit),
                     .Enabled =
                         app.View.Zoomed && !app.Run.ContinuousOn && !app.Run.ContinuousRunning,
                     .Shortcut = std::string(Texts::MenuFitShortcut)},
        tk::MenuItem{.Text = std::string(Texts::MenuDensity),
                     .Id = int(MenuId::Density),
                     .Shortcut = tk::ChordText(Keys::Density),
                     .Checkable = true,
                     .Checked = app.Look.Density},
    };
    for (tk::MenuItem& look : LookMenus(app.Look))
        items.push_back(std::move(look));
    // Kept in a variable first, because the tip that says why the item is greyed depends on the
    // Enabled it was just given.
    tk::MenuItem tone = command(Texts::MenuTone, MenuId::Tone, ToneActs(app));
    if (!tone.Enabled)
        tone.Tip = std::string(Texts::ToneNeedsDensity);
    items.push_back(std::move(tone));
    items.push_back(command(Texts::MenuHelp, MenuId::Help, true, Keys::Help));
    return items;
}

// The choosers go first because their ids are a base plus an offset, such as 302, which no
// enumerator names. The plain commands are numbered 0 to 9, below all the bases, and so get past
// ChooseLookItem to the switch.
void PaintBox1_listMenuItem(App& app, int id) {
    if (ChooseExampleItem(app, id) || ChooseBigCopyItem(app, id) || ChooseLookItem(app, id))
        return;
    // An id that no enumerator names, such as a submenu's -1, matches no case and does nothing.
    // With no default, a compiler that warns of unhandled enumerators can point out a new MenuId
    // left out here.
    switch (MenuId(id)) {
    case MenuId::Copy:
        CopyPicture(app);
        break;
    case MenuId::CopyTable:
        CopyTable(app);
        break;
    case MenuId::PasteTable:
        PasteTable(app);
        break;
    case MenuId::Undo:
        EditUndo(app);
        break;
    case MenuId::Redo:
        EditRedo(app);
        break;
    case MenuId::Collage:
        ToggleCollage(app);
        break;
    case MenuId::Density:
        ToggleDensity(app);
        break;
    case MenuId::Tone:
        OpenToneDialog(app);
        break;
    case MenuId::Fit:
        FitViewClick(app);
        break;
    case MenuId::Help:
        ShowHelp(app);
        break;
    // A base id gets here only if the choosers turned it down, as ChooseLookItem does with 500, a
    // smoothing of no cells; nothing is done for it.
    case MenuId::ExampleFirst: // an example, a big copy or a look's choice, chosen above
    case MenuId::BigCopyFirst:
    case MenuId::ColouringFirst:
    case MenuId::PaletteFirst:
    case MenuId::SmoothingFirst:
    case MenuId::BackgroundFirst:
        break;
    }
}
