// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Raster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr tk::Color Pen = tk::Rgb(10, 20, 30);
constexpr tk::Color Brush = tk::Rgb(200, 100, 50);
constexpr tk::Color Paper = tk::White;

// The raster as rows of letters: P pen, B brush, . paper, ? anything else.
std::vector<std::string> Picture(const tk::Raster& r) {
    std::vector<std::string> rows;
    for (int y = 0; y < r.Height(); ++y) {
        std::string row;
        for (int x = 0; x < r.Width(); ++x) {
            const tk::Color c = r.GetPixel(x, y);
            row += c == Pen ? 'P' : c == Brush ? 'B' : c == Paper ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

tk::Raster Blank(int w, int h) {
    tk::Raster r(w, h);
    r.Fill(Paper);
    r.SetPenColor(Pen);
    r.SetBrushColor(Brush);
    return r;
}

TEST(Raster, RectangleOutlinesInsideExclusiveBoundsAndFillsWithBrush) {
    tk::Raster r = Blank(6, 5);
    r.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(Picture(r), (std::vector<std::string>{
                              "......",
                              ".PPPP.",
                              ".PBBP.",
                              ".PPPP.",
                              "......",
                          }));
}

// Every pixel of a rectangle by its definition: on its first or last row or column the pen,
// inside it the brush, elsewhere the paper. Widths below, at and past a run of eight pixels,
// and edges beyond the raster on every side.
TEST(Raster, RectangleIsItsOutlineAndFillAtEveryPixelWhateverItsWidthAndClipping) {
    struct Case {
        int Left, Top, Right, Bottom;
    };
    const Case cases[] = {
        {0, 0, 1, 1},   {2, 1, 3, 7},     {1, 1, 9, 2},    {3, 2, 11, 6},
        {0, 0, 21, 9},  {1, 0, 18, 9},    {4, 3, 20, 8},   {-3, 2, 14, 5},
        {5, -2, 25, 4}, {-1, -1, 22, 10}, {-10, -4, 0, 3}, {21, 0, 30, 9},
        {6, 4, 6, 8},   {7, 5, 12, 5},    {-2, 3, 1, 12},  {19, -5, 23, 2},
    };
    for (const Case& c : cases) {
        tk::Raster r = Blank(21, 9);
        r.Rectangle(c.Left, c.Top, c.Right, c.Bottom);
        std::vector<std::string> expected;
        for (int y = 0; y < 9; ++y) {
            std::string row;
            for (int x = 0; x < 21; ++x) {
                const bool inside = x >= c.Left && x < c.Right && y >= c.Top && y < c.Bottom;
                const bool edge =
                    x == c.Left || x == c.Right - 1 || y == c.Top || y == c.Bottom - 1;
                row += !inside ? '.' : edge ? 'P' : 'B';
            }
            expected.push_back(row);
        }
        EXPECT_EQ(Picture(r), expected) << "Rectangle(" << c.Left << ", " << c.Top << ", "
                                        << c.Right << ", " << c.Bottom << ")";
    }
}

TEST(Raster, LineLeavesItsEndPointUnpaintedAndContinuesFromIt) {
    tk::Raster r = Blank(5, 5);
    r.MoveTo(0, 4);
    r.LineTo(0, 0); // up the left edge, (0, 0) left out
    r.LineTo(4, 0); // then along the top, starting at (0, 0)
    EXPECT_EQ(Picture(r), (std::vector<std::string>{
                              "PPPP.",
                              "P....",
                              "P....",
                              "P....",
                              "P....",
                          }));
}

TEST(Raster, ResizeKeepsThePictureTopLeftAndFillsNewAreaWithBrush) {
    tk::Raster r = Blank(3, 2);
    r.SetPixel(0, 0, Pen);
    r.SetPixel(2, 1, Pen);
    r.SetSize(4, 3);
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"P..B", "..PB", "BBBB"}));
    r.SetSize(2, 1);
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"P."}));
}

TEST(Raster, FillSetsEveryPixelWhateverTheCount) {
    for (const int width : {1, 7, 8, 9, 17, 64}) {
        tk::Raster r = Blank(width, 3);
        r.Fill(Pen);
        EXPECT_EQ(Picture(r), std::vector<std::string>(3, std::string(std::size_t(width), 'P')))
            << width << " pixels wide";
    }
}

TEST(Raster, DrawingOutsideClipsSilently) {
    tk::Raster r = Blank(3, 3);
    r.SetPixel(-1, 0, Pen);
    r.SetPixel(3, 3, Pen);
    r.Rectangle(-5, -5, 2, 2);
    tk::Raster stamp = Blank(2, 2);
    stamp.Fill(Pen);
    r.Draw(2, -1, stamp);
    EXPECT_EQ(Picture(r), (std::vector<std::string>{"BPP", "PP.", "..."}));
}

} // namespace
