// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Zoom.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fitted view of the default leaf in the 321 x 321 area: 25 pixels a unit.
constexpr PictureView Leaf{.Scale = 25, .OffsetX = 6, .OffsetY = 10.6};

} // namespace

// Worked by hand: the pointer at (160, 100) of the leaf's view stands on the model point
// (160/25 - 6, 10.6 - 100/25) = (0.4, 6.6); at twice the scale that point lies under the pointer
// when 160/50 = 0.4 + OffsetX and 100/50 = OffsetY - 6.6.
TEST(ZoomAt, TwiceAboutAPointByHand) {
    const PictureView zoomed = ZoomAt(Leaf, {160, 100}, 2);
    EXPECT_EQ(zoomed.Scale, 50);
    EXPECT_NEAR(zoomed.OffsetX, 2.8, 1e-14);
    EXPECT_NEAR(zoomed.OffsetY, 8.6, 1e-14);
}

// The rule itself: whatever the view, the point and the factor, the model point under the
// pointer stays under it, to a small part of a pixel, and the scale is the factor's multiple.
TEST(ZoomAt, ThePointUnderThePointerStaysPut) {
    const PictureView views[] = {
        Leaf,
        {.Scale = 1, .OffsetX = 0, .OffsetY = 0},
        {.Scale = 0.02, .OffsetX = -3000, .OffsetY = 12000},
        {.Scale = 3.7e5, .OffsetX = -2.61, .OffsetY = 9.98},
        {.Scale = 4.2e10, .OffsetX = -2.6558310341, .OffsetY = 9.9983771052},
    };
    const PlanePoint pointers[] = {{0, 0}, {160.5, 160.5}, {320.5, 17.5}, {3.25, 300.75}};
    const double factors[] = {ZoomStep, 1 / ZoomStep, ZoomStep * ZoomStep * ZoomStep * ZoomStep, 10,
                              0.01};
    for (const PictureView& view : views)
        for (const PlanePoint at : pointers)
            for (const double factor : factors) {
                SCOPED_TRACE(testing::Message() << "scale " << view.Scale << " at (" << at.X << ", "
                                                << at.Y << ") by " << factor);
                const PlanePoint held = ToModel(view, at);
                const PictureView zoomed = ZoomAt(view, at, factor);
                EXPECT_DOUBLE_EQ(zoomed.Scale, view.Scale * factor);
                const PlanePoint now = ToCanvas(zoomed, held);
                EXPECT_NEAR(now.X, at.X, 1e-3);
                EXPECT_NEAR(now.Y, at.Y, 1e-3);
            }
}

// Zooming in by a notch and out by one at the same point gives the view back.
TEST(ZoomAt, InAndOutAtOnePointComeBack) {
    const PictureView back = ZoomAt(ZoomAt(Leaf, {200, 40}, ZoomStep), {200, 40}, 1 / ZoomStep);
    EXPECT_DOUBLE_EQ(back.Scale, Leaf.Scale);
    EXPECT_NEAR(back.OffsetX, Leaf.OffsetX, 1e-13);
    EXPECT_NEAR(back.OffsetY, Leaf.OffsetY, 1e-13);
}

TEST(PanBy, EveryPointMovesByThePixelsDragged) {
    struct Case {
        PictureView View;
        double Dx, Dy;
    };
    const Case cases[] = {
        {Leaf, 10, -5},
        {Leaf, -321, 321},
        {{.Scale = 1e9, .OffsetX = -2.6, .OffsetY = 10}, 3, 7},
    };
    const PlanePoint model_points[] = {{0, 0}, {-2.1, 9.9}, {2.6, 0.3}};
    for (const Case& c : cases) {
        const PictureView panned = PanBy(c.View, c.Dx, c.Dy);
        EXPECT_EQ(panned.Scale, c.View.Scale);
        for (const PlanePoint p : model_points) {
            const PlanePoint before = ToCanvas(c.View, p), after = ToCanvas(panned, p);
            EXPECT_NEAR(after.X - before.X, c.Dx, 1e-4 * std::max(1.0, std::fabs(before.X) * 1e-9));
            EXPECT_NEAR(after.Y - before.Y, c.Dy, 1e-4 * std::max(1.0, std::fabs(before.Y) * 1e-9));
        }
    }
}

// The leaf is about 10 units tall and 5 wide: a pixel may span a 10^12th of 10 units, and the
// 321-pixel area a thousand times those 10.
TEST(ZoomLimits, ThePixelSpacingStopsAtATenToTheTwelfthOfTheAttractor) {
    const PictureBounds leaf{.MinX = -2.2, .MaxX = 2.7, .MinY = 0, .MaxY = 10};
    const ZoomLimits limits = LimitsOf(leaf, 321, 200);
    EXPECT_DOUBLE_EQ(limits.DeepestScale, 1e11);
    EXPECT_DOUBLE_EQ(limits.FarthestScale, 321 / 1e4);
    struct Case {
        double Scale;
        ZoomCheck Expected;
    };
    const Case cases[] = {
        {25, ZoomCheck::Allowed},           {1e11, ZoomCheck::Allowed},
        {1.0000001e11, ZoomCheck::TooDeep}, {0.0321, ZoomCheck::Allowed},
        {0.032, ZoomCheck::TooFar},         {std::nan(""), ZoomCheck::TooDeep},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckScale(c.Scale, limits), c.Expected) << c.Scale;
    // An attractor collapsed onto a point still has limits to go by.
    const ZoomLimits point = LimitsOf({.MinX = 1, .MaxX = 1, .MinY = 2, .MaxY = 2}, 321, 321);
    EXPECT_TRUE(std::isfinite(point.DeepestScale) && point.DeepestScale > point.FarthestScale);
}

TEST(OnArea, TheHalfOpenRangeOfAnAxisPixels) {
    struct Case {
        double Mapped;
        bool Expected;
    };
    const Case cases[] = {{0, true},      {-0.0, true},          {-1e-300, false},
                          {-0.5, false},  {320.999, true},       {321, false},
                          {1e300, false}, {std::nan(""), false}, {-std::nan(""), false}};
    for (const Case& c : cases)
        EXPECT_EQ(OnArea(c.Mapped, 321), c.Expected) << c.Mapped;
}
