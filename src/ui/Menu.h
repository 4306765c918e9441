// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Window.h"

// What each item of the drawing area's context menu stands for. A choice reports its id, so an
// item keeps its meaning wherever it stands in the menu or a submenu.
enum class MenuId {
    Copy,
    CopyTable,
    PasteTable,
    Undo,
    Redo,
    Collage, // the maps drawn over the picture, on or off
    Density, // pictures toned by how often each pixel is hit, on or off
    Tone,    // the tone dialog, "Тон…"
    Fit,     // "Вписать": the view back to the fit
    Help,    // "Справка": the help over the drawing area
    // Example k of the "Примеры" submenu is ExampleFirst + k.
    ExampleFirst = 100,
    // The copy k times the area's size, in "Копировать крупно", is BigCopyFirst + k.
    BigCopyFirst = 200,
    // The colouring c of "Раскраска" is ColouringFirst + int(c).
    ColouringFirst = 300,
    // Palette k of "Палитра", counted from 0 as Palettes() lists them, is PaletteFirst + k.
    PaletteFirst = 400,
    // "Сглаживание" with n cells along each side of a pixel is SmoothingFirst + n.
    SmoothingFirst = 500,
    // "Фон": background k of Texts::BackgroundNames is BackgroundFirst + k, the last the colour
    // dialog's.
    BackgroundFirst = 600,
};

constexpr int ExampleMenuId(int example) {
    return int(MenuId::ExampleFirst) + example;
}

// The window's shortcuts, which the menu shows beside its items.
namespace Keys {
inline constexpr tk::KeyChord Undo{.Key = 'Z'};
inline constexpr tk::KeyChord Redo{.Key = 'Z', .Shift = true};
inline constexpr tk::KeyChord RedoToo{.Key = 'Y'};
inline constexpr tk::KeyChord Copy{.Key = 'C'};
inline constexpr tk::KeyChord Paste{.Key = 'V'};
inline constexpr tk::KeyChord Collage{.Key = 'M'}; // "maps"
inline constexpr tk::KeyChord Density{.Key = 'D'};
inline constexpr tk::KeyChord Cancel{.Key = tk::EscapeKey};
inline constexpr tk::KeyChord Help{.Key = tk::HelpKey};
} // namespace Keys
