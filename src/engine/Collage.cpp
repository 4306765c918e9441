// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Collage.h"

#include "engine/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

PlanePoint Apply(const Coefficients& map, PlanePoint p) {
    return {.X = (p.X * map.A + p.Y * map.B) + map.E, .Y = (p.X * map.C + p.Y * map.D) + map.F};
}

PlanePoint CornerOf(const PictureBounds& bounds, Corner corner) {
    switch (corner) {
    case Corner::LowerLeft:
        return {bounds.MinX, bounds.MinY};
    case Corner::LowerRight:
        return {bounds.MaxX, bounds.MinY};
    case Corner::UpperRight:
        return {bounds.MaxX, bounds.MaxY};
    case Corner::UpperLeft:
        return {bounds.MinX, bounds.MaxY};
    }
    return {};
}

Parallelogram ImageOfBounds(const Coefficients& map, const PictureBounds& bounds) {
    Parallelogram shape;
    for (int i = 0; i < 4; ++i)
        shape[std::size_t(i)] = Apply(map, CornerOf(bounds, Corner(i)));
    return shape;
}

Parallelogram ToCanvas(const PictureView& view, const Parallelogram& shape) {
    Parallelogram canvas;
    for (std::size_t i = 0; i < shape.size(); ++i)
        canvas[i] = ToCanvas(view, shape[i]);
    return canvas;
}

namespace {

double Cross(PlanePoint u, PlanePoint v) {
    return u.X * v.Y - u.Y * v.X;
}
PlanePoint Minus(PlanePoint a, PlanePoint b) {
    return {a.X - b.X, a.Y - b.Y};
}
double Length(PlanePoint v) {
    return std::hypot(v.X, v.Y);
}

bool Finite(const Coefficients& m) {
    return std::isfinite(m.A) && std::isfinite(m.B) && std::isfinite(m.C) && std::isfinite(m.D) &&
           std::isfinite(m.E) && std::isfinite(m.F);
}

// Three points lie on one line when the sine of the angle at the first is below this: a
// little above what rounding leaves of points that were put on one line exactly.
constexpr double FlatSine = 1e-9;

} // namespace

std::optional<Coefficients> MapThroughCorners(const PictureBounds& bounds, PlanePoint lower_left,
                                              PlanePoint lower_right, PlanePoint upper_left) {
    const double width = bounds.MaxX - bounds.MinX;
    const double height = bounds.MaxY - bounds.MinY;
    if (!(width > 0) || !(height > 0))
        return std::nullopt;
    const PlanePoint along_x = Minus(lower_right, lower_left);
    const PlanePoint along_y = Minus(upper_left, lower_left);
    if (!(std::fabs(Cross(along_x, along_y)) > FlatSine * Length(along_x) * Length(along_y)))
        return std::nullopt;
    // A step of the width along x must carry the lower-left corner to the lower-right one, a
    // step of the height along y to the upper-left one; the translation then puts the
    // lower-left corner in place.
    Coefficients map;
    map.A = along_x.X / width;
    map.C = along_x.Y / width;
    map.B = along_y.X / height;
    map.D = along_y.Y / height;
    map.E = lower_left.X - (bounds.MinX * map.A + bounds.MinY * map.B);
    map.F = lower_left.Y - (bounds.MinX * map.C + bounds.MinY * map.D);
    if (!Finite(map))
        return std::nullopt;
    return map;
}

std::optional<Coefficients> MoveHandle(const Coefficients& start, const PictureBounds& bounds,
                                       Corner corner, PlanePoint to) {
    PlanePoint lower_left = Apply(start, CornerOf(bounds, Corner::LowerLeft));
    PlanePoint lower_right = Apply(start, CornerOf(bounds, Corner::LowerRight));
    PlanePoint upper_left = Apply(start, CornerOf(bounds, Corner::UpperLeft));
    switch (corner) {
    case Corner::LowerLeft:
        lower_left = to;
        break;
    case Corner::LowerRight:
        lower_right = to;
        break;
    case Corner::UpperLeft:
        upper_left = to;
        break;
    case Corner::UpperRight:
        return std::nullopt;
    }
    std::optional<Coefficients> map =
        MapThroughCorners(bounds, lower_left, lower_right, upper_left);
    if (!map)
        return std::nullopt;
    if (corner == Corner::LowerRight) {
        map->B = start.B;
        map->D = start.D;
    } else if (corner == Corner::UpperLeft) {
        map->A = start.A;
        map->C = start.C;
    }
    return map;
}

namespace {

// The fewest decimals at which an error of half a unit in the last place, `reach` times
// larger on the canvas, stays within a twentieth of a pixel.
int DecimalsFor(double reach) {
    constexpr int MostDecimals = 15;
    constexpr double Tolerance = 0.05;
    double error = 0.5 * reach;
    int decimals = 0;
    while (error > Tolerance && decimals < MostDecimals) {
        error /= 10;
        ++decimals;
    }
    return decimals;
}

} // namespace

DragDecimals DecimalsForView(const PictureView& view, const PictureBounds& bounds) {
    // A change of a moves a corner by the change times its x, of b by the change times its y.
    const double reach_x = std::max(std::fabs(bounds.MinX), std::fabs(bounds.MaxX));
    const double reach_y = std::max(std::fabs(bounds.MinY), std::fabs(bounds.MaxY));
    const double scale = std::fabs(view.Scale);
    return {.Linear = DecimalsFor(std::max(reach_x, reach_y) * scale),
            .Translation = DecimalsFor(scale)};
}

Coefficients RoundChanged(const Coefficients& map, const Coefficients& start,
                          const DragDecimals& decimals) {
    const auto round = [](double value, double was, int places) {
        return value == was ? value : RoundToDecimals(value, places);
    };
    return {.A = round(map.A, start.A, decimals.Linear),
            .B = round(map.B, start.B, decimals.Linear),
            .C = round(map.C, start.C, decimals.Linear),
            .D = round(map.D, start.D, decimals.Linear),
            .E = round(map.E, start.E, decimals.Translation),
            .F = round(map.F, start.F, decimals.Translation)};
}

PlanePoint LabelPlace(const Parallelogram& shape) {
    const PlanePoint from = shape[std::size_t(Corner::LowerLeft)];
    const PlanePoint diagonal = Minus(shape[std::size_t(Corner::UpperRight)], from);
    const double length = Length(diagonal);
    // Up on the canvas is towards smaller y.
    if (!(length >= 1))
        return {from.X + LabelDistance * std::numbers::sqrt2 / 2,
                from.Y - LabelDistance * std::numbers::sqrt2 / 2};
    const double along = std::min(LabelDistance, length / 2) / length;
    return {from.X + diagonal.X * along, from.Y + diagonal.Y * along};
}

Corner CornerOfPart(CollagePart part) {
    switch (part) {
    case CollagePart::LowerRight:
        return Corner::LowerRight;
    case CollagePart::UpperLeft:
        return Corner::UpperLeft;
    default:
        return Corner::LowerLeft;
    }
}

namespace {

double DistanceToSegment(PlanePoint p, PlanePoint a, PlanePoint b) {
    const PlanePoint ab = Minus(b, a);
    const double length_squared = ab.X * ab.X + ab.Y * ab.Y;
    double t = 0;
    if (length_squared > 0)
        t = std::clamp(((p.X - a.X) * ab.X + (p.Y - a.Y) * ab.Y) / length_squared, 0.0, 1.0);
    return Length(Minus(p, {a.X + t * ab.X, a.Y + t * ab.Y}));
}

// Inside when the point is a combination s * (lower-right - lower-left) + t * (upper-left -
// lower-left) from the lower-left corner with s and t in [0, 1].
bool Holds(const Parallelogram& shape, PlanePoint p) {
    const PlanePoint u = Minus(shape[1], shape[0]);
    const PlanePoint v = Minus(shape[3], shape[0]);
    const PlanePoint w = Minus(p, shape[0]);
    const double det = Cross(u, v);
    if (det == 0)
        return false;
    const double s = Cross(w, v) / det;
    const double t = Cross(u, w) / det;
    return s >= 0 && s <= 1 && t >= 0 && t <= 1;
}

double DistanceToOutline(const Parallelogram& shape, PlanePoint p) {
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < shape.size(); ++i)
        nearest = std::min(nearest, DistanceToSegment(p, shape[i], shape[(i + 1) % shape.size()]));
    return nearest;
}

double Area(const Parallelogram& shape) {
    return std::fabs(Cross(Minus(shape[1], shape[0]), Minus(shape[3], shape[0])));
}

constexpr std::array<CollagePart, 3> HandleParts = {CollagePart::LowerLeft, CollagePart::LowerRight,
                                                    CollagePart::UpperLeft};

// Whether a candidate with `measure` for `row` beats the best so far: smaller wins, then the
// selected row, then the later row.
bool Better(double measure, int row, double best_measure, int best_row, int selected_row) {
    if (best_row == 0 || measure < best_measure)
        return true;
    if (measure > best_measure)
        return false;
    if (best_row == selected_row)
        return false;
    return row == selected_row || row > best_row;
}

} // namespace

CollageHit HitCollage(std::span<const Parallelogram> shapes, PlanePoint at, int selected_row) {
    CollageHit hit;
    double best = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const int row = int(i) + 1;
        for (std::size_t h = 0; h < HandleCorners.size(); ++h) {
            const double distance =
                Length(Minus(at, shapes[i][std::size_t(int(HandleCorners[h]))]));
            if (distance <= HandleReach && Better(distance, row, best, hit.Row, selected_row)) {
                hit = {.Row = row, .Part = HandleParts[h]};
                best = distance;
            }
        }
    }
    if (hit.Row != 0)
        return hit;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const int row = int(i) + 1;
        if (!Holds(shapes[i], at) && DistanceToOutline(shapes[i], at) > OutlineReach)
            continue;
        const double area = Area(shapes[i]);
        if (Better(area, row, best, hit.Row, selected_row)) {
            hit = {.Row = row, .Part = CollagePart::Inside};
            best = area;
        }
    }
    return hit;
}
