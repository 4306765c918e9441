// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestApp.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace {

// The trace buttons' glyphs as drawn for the program: X black, '.' background.
using Picture = std::array<std::string_view, 14>;
constexpr Picture FilledBlobs = {
    "......XX......", ".....XXXX.X...", ".XXX.XXXXXXX..", "XXXXX.XX.XXX..", "XXXXX.....X.XX",
    "XXXXX..XXX..XX", ".XXX..XXXXX...", ".....XXXXXXX..", "....XXXXXXXXX.", "....XXXXXXXXX.",
    "....XXXXXXXXX.", ".....XXXXXXX..", ".....XXXXXXX..", "......XXXXX...",
};
constexpr Picture OutlinedBlobs = {
    "......XX......", ".....X..X.X...", ".XXX.X..XX.X..", "X...X.XX.X.X..", "X...X.....X.XX",
    "X...X..XXX..XX", ".XXX..X...X...", ".....X.....X..", "....X.......X.", "....X.......X.",
    "....X.......X.", ".....X.....X..", "......X...X...", ".......XXX....",
};

void ExpectGlyph(const tk::Button& button, const Picture& picture) {
    ASSERT_TRUE(button.HasGlyph());
    const tk::Raster& glyph = button.Glyph();
    ASSERT_EQ(glyph.Width(), 14);
    ASSERT_EQ(glyph.Height(), 14);
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            SCOPED_TRACE(testing::Message() << "x " << x << ", y " << y);
            // The background is the button face, which is what a transparent pixel shows.
            const tk::Color expected = picture[std::size_t(y)][std::size_t(x)] == 'X'
                                           ? tk::Black
                                           : tk::SystemColor::ButtonFace;
            EXPECT_EQ(glyph.GetPixel(x, y), expected);
        }
}

} // namespace

TEST(TraceButtons, GlyphsMatchPixelForPixel) {
    TestApp t;
    InitTraceButtons(t.app());
    ExpectGlyph(t.form().BitBtn_sled_true, FilledBlobs);
    ExpectGlyph(t.form().BitBtn_sled_false, OutlinedBlobs);
}

TEST(TraceButtons, TheFormStartsWithTheseGlyphsAndBothButtonsHidden) {
    TestApp t;
    ExpectGlyph(t.form().BitBtn_sled_true, FilledBlobs);
    ExpectGlyph(t.form().BitBtn_sled_false, OutlinedBlobs);
    EXPECT_FALSE(t.form().BitBtn_sled_true.Visible());
    EXPECT_FALSE(t.form().BitBtn_sled_false.Visible());
}
