// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/Look.h"
#include "support/Developed.h"
#include "ui/App.h"
#include "ui/Menu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <ostream>

// What the menu chooses of a look, for tables of cases: the tone stays the default one.
struct LookChoice {
    Colouring Colours = Colouring::Single;
    int Palette = 0;
    bool Density = false;
    int Smoothing = 1;

    Look Chosen() const {
        Look look;
        look.Colours = Colours;
        look.Palette = Palette;
        look.Density = Density;
        look.Smoothing = Smoothing;
        return look;
    }
};

inline std::ostream& operator<<(std::ostream& out, const LookChoice& c) {
    return out << "colouring " << int(c.Colours) << ", palette " << c.Palette << ", density "
               << c.Density << ", smoothing " << c.Smoothing;
}

// Chooses `look` through the drawing area's menu, as a user would: each setting by its item.
// The tone has no item of its own but the dialog's, and is set as the dialog would set it.
inline void ChooseLook(App& app, const Look& look) {
    tk::PaintBox& area = app.Form.PaintBox1_list;
    area.ChooseMenuItem(int(MenuId::ColouringFirst) + int(look.Colours));
    area.ChooseMenuItem(int(MenuId::PaletteFirst) + look.Palette);
    area.ChooseMenuItem(int(MenuId::SmoothingFirst) + look.Smoothing);
    if (app.Look.Density != look.Density)
        area.ChooseMenuItem(int(MenuId::Density));
    app.Look.Tone = look.Tone;
    ASSERT_EQ(app.Look, look);
}

// A picture as the engine's three steps make it on their own: the points from `start` to
// the picture's last, drawn in `look` over `under` (the background, or the earlier pictures of
// a trace), through a grid of `under`'s size when the look needs one, shown whole at the end.
struct LookPicture {
    tk::Raster Pixels;
    LookGrid Grid;
    EngineState End; // the engine after the last point
};

inline LookPicture DrawInLook(const EngineState& start, const Look& look, tk::Raster under) {
    LookPicture picture{.Pixels = std::move(under), .Grid = {}, .End = start};
    const int width = picture.Pixels.Width(), height = picture.Pixels.Height();
    if (NeedsGrid(look)) {
        EXPECT_TRUE(picture.Grid.TryReset(width, height, look.Smoothing,
                                          look.Colours != Colouring::Single,
                                          std::numeric_limits<std::size_t>::max()));
    }
    tk::Raster& pixels = picture.Pixels;
    DevelopRest(picture.End,
                {.Screen = pixels, .Back = pixels, .Shown = look, .Grid = &picture.Grid});
    if (NeedsGrid(look))
        ShowLook(picture.Grid, look, start.PointColor, tk::SystemColor::ButtonFace, pixels, 0,
                 height);
    return picture;
}

inline tk::Raster Blank(int width, int height) {
    tk::Raster raster(width, height);
    raster.Fill(tk::SystemColor::ButtonFace);
    return raster;
}
