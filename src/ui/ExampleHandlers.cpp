// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/Examples.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Menu.h"
#include "ui/Texts.h"

static_assert(Texts::ExampleNames.size() == std::size_t(ExampleCount),
              "every example has its name in the menu");

tk::MenuItem ExampleMenu() {
    tk::MenuItem menu{
        .Text = std::string(Texts::MenuExamples), .Id = -1, .Enabled = true, .Shortcut = {}};
    for (int example = 0; example < ExampleCount; ++example)
        menu.Children.push_back({.Text = std::string(Texts::ExampleNames[std::size_t(example)]),
                                 .Id = ExampleMenuId(example),
                                 .Enabled = true,
                                 .Shortcut = {}});
    return menu;
}

// An example goes into the fields as its table pasted would: one step, committed by the
// row rules, the view refitted for it.
bool ChooseExampleItem(App& app, int id) {
    const int example = id - ExampleMenuId(0);
    if (example < 0 || example >= ExampleCount)
        return false;
    WritePastedTable(app, ExampleTable(ExampleId(example)));
    return true;
}
