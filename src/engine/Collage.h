// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/View.h"

#include <array>
#include <optional>
#include <span>

// The collage: every map of the table sends the whole picture onto a part of it, so the image
// of the picture's bounding rectangle under a row's map shows where that row draws. These are
// the rules of drawing those images over the picture and of dragging them: pure geometry in
// model units and canvas pixels, with no window.

PlanePoint Apply(const Coefficients& map, PlanePoint p);

// The corners of the rectangle in the order the outline goes round. Handles sit on the images
// of the first two and the last: three points fix an affine map.
enum class Corner { LowerLeft, LowerRight, UpperRight, UpperLeft };
constexpr std::array<Corner, 3> HandleCorners = {Corner::LowerLeft, Corner::LowerRight,
                                                 Corner::UpperLeft};

PlanePoint CornerOf(const PictureBounds& bounds, Corner corner);

// The images of the four corners, in Corner order.
using Parallelogram = std::array<PlanePoint, 4>;
Parallelogram ImageOfBounds(const Coefficients& map, const PictureBounds& bounds);
Parallelogram ToCanvas(const PictureView& view, const Parallelogram& shape);

// The map that sends the rectangle's lower-left, lower-right and upper-left corners to the
// three points given. Nothing when the three lie on one line (the map would flatten the
// picture onto a line, and no drag can be meant to do that), when the rectangle has no area,
// or when the result is not finite.
std::optional<Coefficients> MapThroughCorners(const PictureBounds& bounds, PlanePoint lower_left,
                                              PlanePoint lower_right, PlanePoint upper_left);

// A handle of `start` moved to `to`, the other two staying where `start` puts them. The
// coefficients the moved corner does not govern keep their values bit for bit (the lower-right
// corner leaves b and d alone, the upper-left a and c), so that a drag never rewrites a field
// it has no business with.
std::optional<Coefficients> MoveHandle(const Coefficients& start, const PictureBounds& bounds,
                                       Corner corner, PlanePoint to);

// The decimals a drag's values are rounded to: the fewest that keep every corner of the
// picture's image within a twentieth of a pixel per coefficient of where the exact values put
// it, so that the field texts stay short without the handles leaving the pointer.
struct DragDecimals {
    int Linear = 0;      // a, b, c, d
    int Translation = 0; // e, f
    bool operator==(const DragDecimals&) const = default;
};
DragDecimals DecimalsForView(const PictureView& view, const PictureBounds& bounds);
// `map` with each coefficient that differs from `start` rounded; the others stay as they were.
Coefficients RoundChanged(const Coefficients& map, const Coefficients& start,
                          const DragDecimals& decimals);

// Where a row's number stands on the canvas: inside its image, LabelDistance pixels from the
// lower-left corner towards the opposite one (half way on a small image), so that it neither
// hides the handle nor strays onto a neighbour. A flat image gets it up and to the right.
constexpr double LabelDistance = 12.0;
PlanePoint LabelPlace(const Parallelogram& canvas_shape);

// What a pointer at a canvas point would take hold of.
enum class CollagePart { None, Inside, LowerLeft, LowerRight, UpperLeft };
struct CollageHit {
    int Row = 0; // 1-based; 0 with CollagePart::None
    CollagePart Part = CollagePart::None;
    bool operator==(const CollageHit&) const = default;
};
Corner CornerOfPart(CollagePart part);

// How close, in pixels, the pointer must come to a handle to take it, and to an outline to take
// a parallelogram too thin to hold the pointer inside.
constexpr double HandleReach = 5.0;
constexpr double OutlineReach = 3.0;

// `shapes` are the rows' parallelograms on the canvas, row 1 first. The nearest handle within
// reach wins; otherwise the smallest parallelogram that holds the point or passes within reach
// of it, since a small map's image usually lies on a larger one's. Ties go to `selected_row`,
// then to the later row, which is drawn on top.
CollageHit HitCollage(std::span<const Parallelogram> shapes, PlanePoint at, int selected_row);
