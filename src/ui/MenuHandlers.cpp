// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The drawing area's context menu: every item with its shortcut, greyed while it cannot act,
// and the item chosen handed to its handler however it was chosen.

std::vector<tk::MenuItem> PaintBox1_listContextMenu(App& app) {
    const bool refused = HistoryRefused(app);
    const auto command = [](std::string_view text, MenuId id, bool enabled,
                            std::optional<tk::KeyChord> key = std::nullopt) {
        return tk::MenuItem{.Text = std::string(text),
                            .Id = int(id),
                            .Enabled = enabled,
                            .Shortcut = key ? tk::ChordText(*key) : std::string()};
    };
    // Before the first picture there is no picture to copy; Ctrl+C copies the table alone.
    const bool picture = app.Form.PaintBox1_list.Visible();
    return {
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
        tk::MenuItem{.Text = std::string(Texts::MenuDensity),
                     .Id = int(MenuId::Density),
                     .Shortcut = tk::ChordText(Keys::Density),
                     .Checkable = true,
                     .Checked = app.Look.Density},
        tk::MenuItem{.Text = std::string(Texts::MenuFit),
                     .Id = int(MenuId::Fit),
                     .Enabled =
                         app.View.Zoomed && !app.Run.ContinuousOn && !app.Run.ContinuousRunning,
                     .Shortcut = std::string(Texts::MenuFitShortcut)},
    };
}

void PaintBox1_listMenuItem(App& app, int id) {
    if (ChooseExampleItem(app, id) || ChooseBigCopyItem(app, id))
        return;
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
    case MenuId::Fit:
        FitViewClick(app);
        break;
    case MenuId::ExampleFirst: // an example or a big copy, chosen above
    case MenuId::BigCopyFirst:
        break;
    }
}
