// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ViewWords.h"

#include "engine/RowSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Epsilon = std::numeric_limits<double>::epsilon();

bool Finite(const Coefficients& m) {
    return std::isfinite(m.A) && std::isfinite(m.B) && std::isfinite(m.C) && std::isfinite(m.D) &&
           std::isfinite(m.E) && std::isfinite(m.F);
}

// f o g: g applies first.
Coefficients Compose(const Coefficients& f, const Coefficients& g) {
    return {.A = f.A * g.A + f.B * g.C,
            .B = f.A * g.B + f.B * g.D,
            .C = f.C * g.A + f.D * g.C,
            .D = f.C * g.B + f.D * g.D,
            .E = (f.A * g.E + f.B * g.F) + f.E,
            .F = (f.C * g.E + f.D * g.F) + f.F};
}

// The directions of the hull's sides round the circle from along x: eight every 45 degrees,
// and with sixteen one more between each two of those, at 26,6 degrees, 63,4 and so on. Whole
// numbers, so that no sine rounds differently from one library to another; opposite ones are
// HullSides / 2 apart.
constexpr std::array<PlanePoint, 16> SixteenSides = {{{1, 0},
                                                      {2, 1},
                                                      {1, 1},
                                                      {1, 2},
                                                      {0, 1},
                                                      {-1, 2},
                                                      {-1, 1},
                                                      {-2, 1},
                                                      {-1, 0},
                                                      {-2, -1},
                                                      {-1, -1},
                                                      {-1, -2},
                                                      {0, -1},
                                                      {1, -2},
                                                      {1, -1},
                                                      {2, -1}}};
static_assert(HullSides == 8 || HullSides == 16);
constexpr PlanePoint Side(int d) {
    return SixteenSides[std::size_t(d * (16 / HullSides))];
}

// A rectangle by its middle and half sides.
struct Rectangle {
    double X, Y, HalfX, HalfY;
};

// The part of the plane where <p, u_d> <= h_d for every side d, as the corners of the polygon
// in order round it: the box of the four sides along the axes, cut by each other side's half
// plane in turn. A cut that would leave less than a triangle is not made: the hull then only
// holds more than it must.
AttractorHull HullOfSides(const std::array<double, HullSides>& h) {
    constexpr int Right = 0, Up = HullSides / 4, Left = HullSides / 2, Down = 3 * HullSides / 4;
    const auto at = [&](int d) { return h[std::size_t(d)]; };
    AttractorHull hull;
    hull.Count = 4;
    hull.Corners[0] = {.X = -at(Left), .Y = -at(Down)};
    hull.Corners[1] = {.X = at(Right), .Y = -at(Down)};
    hull.Corners[2] = {.X = at(Right), .Y = at(Up)};
    hull.Corners[3] = {.X = -at(Left), .Y = at(Up)};
    for (int d = 0; d < HullSides; ++d) {
        if (d % (HullSides / 4) == 0)
            continue;
        const PlanePoint u = Side(d);
        AttractorHull cut;
        bool room = true;
        const auto add = [&](PlanePoint p) {
            room = room && cut.Count < MostHullCorners;
            if (room)
                cut.Corners[std::size_t(cut.Count++)] = p;
        };
        for (int c = 0; c < hull.Count; ++c) {
            const PlanePoint p = hull.Corners[std::size_t(c)];
            const PlanePoint q = hull.Corners[std::size_t((c + 1) % hull.Count)];
            const double over_p = (p.X * u.X + p.Y * u.Y) - at(d);
            const double over_q = (q.X * u.X + q.Y * u.Y) - at(d);
            if (over_p <= 0)
                add(p);
            if ((over_p <= 0) != (over_q <= 0)) {
                const double t = over_p / (over_p - over_q);
                add({.X = p.X + t * (q.X - p.X), .Y = p.Y + t * (q.Y - p.Y)});
            }
        }
        // A convex polygon gains at most a corner a cut; one that the roundings have bent
        // might gain more, and is left uncut rather than overrun.
        if (room && cut.Count >= 3)
            hull = cut;
    }
    return hull;
}

// The image of the hull under a word's map, by its corners and its bounding box.
struct Image {
    std::array<PlanePoint, MostHullCorners> Corners;
    int Count;
    double MinX, MaxX, MinY, MaxY;
};

Image ImageOf(const Coefficients& m, const AttractorHull& hull) {
    Image image;
    image.Count = hull.Count;
    image.MinX = image.MinY = std::numeric_limits<double>::infinity();
    image.MaxX = image.MaxY = -std::numeric_limits<double>::infinity();
    for (int c = 0; c < hull.Count; ++c) {
        const PlanePoint p = hull.Corners[std::size_t(c)];
        const PlanePoint i = {.X = (m.A * p.X + m.B * p.Y) + m.E,
                              .Y = (m.C * p.X + m.D * p.Y) + m.F};
        image.Corners[std::size_t(c)] = i;
        image.MinX = std::min(image.MinX, i.X);
        image.MaxX = std::max(image.MaxX, i.X);
        image.MinY = std::min(image.MinY, i.Y);
        image.MaxY = std::max(image.MaxY, i.Y);
    }
    return image;
}

// Whether some line separates the image, a convex polygon, from the rectangle: the axes of the
// rectangle and the normals of the polygon's sides are all the lines that need trying. The
// polygon's sides are the images of the hull's, which run across the side directions u_d,
// opposite ones alike. A side squashed to no length gives a normal of nought, which separates
// nothing, so a flat image is tried by its other sides alone.
bool Separated(const Image& p, const Coefficients& m, const Rectangle& r) {
    if (p.MinX > r.X + r.HalfX || p.MaxX < r.X - r.HalfX || p.MinY > r.Y + r.HalfY ||
        p.MaxY < r.Y - r.HalfY)
        return true;
    for (int d = 0; d < HullSides / 2; ++d) {
        // The side runs along s = (-u_y, u_x), its image along L s, and n is across that.
        const PlanePoint u = Side(d);
        const double sx = -u.Y, sy = u.X;
        const double nx = -(m.C * sx + m.D * sy), ny = m.A * sx + m.B * sy;
        double low = std::numeric_limits<double>::infinity(), high = -low;
        for (int c = 0; c < p.Count; ++c) {
            const PlanePoint corner = p.Corners[std::size_t(c)];
            const double along = corner.X * nx + corner.Y * ny;
            low = std::min(low, along);
            high = std::max(high, along);
        }
        const double middle = r.X * nx + r.Y * ny;
        const double reach = r.HalfX * std::fabs(nx) + r.HalfY * std::fabs(ny);
        if (low > middle + reach || high < middle - reach)
            return true;
    }
    return false;
}

bool Inside(const Image& p, const Rectangle& r) {
    return p.MinX >= r.X - r.HalfX && p.MaxX <= r.X + r.HalfX && p.MinY >= r.Y - r.HalfY &&
           p.MaxY <= r.Y + r.HalfY;
}

// The larger side of the image's bounding box.
double Extent(const Image& p) {
    return std::max(p.MaxX - p.MinX, p.MaxY - p.MinY);
}

// A word on the search's stack: its map, weight and colour map, and its place in the tree.
struct Node {
    ViewWord Word;
    double Weight;
    int Depth;
    int Row; // its last row; -1 for the empty word
};

struct Selected {
    int Rows[MaxRows];
    int Count = 0;
};

} // namespace

std::array<int, MaxRows> DrawsOfRows(const TransformTable& table) {
    const DrawBounds bounds(table);
    std::array<int, MaxRows> draws{};
    int below = 0;
    for (std::size_t r = 0; r < draws.size(); ++r) {
        draws[r] = bounds.FirstStep[r] - below;
        below = bounds.FirstStep[r];
    }
    return draws;
}

double StretchBound(const Coefficients& m) {
    // The largest eigenvalue of the map's linear part L times its transpose, (L^T L), whose
    // entries are p, q and r.
    const double p = m.A * m.A + m.C * m.C, r = m.B * m.B + m.D * m.D, q = m.A * m.B + m.C * m.D;
    const double half_gap = 0.5 * (p - r);
    const double largest = 0.5 * (p + r) + std::sqrt(half_gap * half_gap + q * q);
    // Each of the dozen roundings above is within an epsilon of its operands, all of them at
    // most p + r: a margin of 32 epsilons of that covers them.
    return std::sqrt(largest + 32 * Epsilon * (p + r)) * (1 + 4 * Epsilon);
}

AttractorHull HullOfAttractor(const TransformTable& table, const std::array<int, MaxRows>& draws) {
    Selected selected;
    for (int r = 0; r < MaxRows; ++r)
        if (draws[std::size_t(r)] > 0)
            selected.Rows[selected.Count++] = r;

    // The disc about the mean of the maps' fixed points whose radius R satisfies
    // |f(x) - c| <= |f(x) - f(c)| + |f(c) - c| <= s R + |f(c) - c| <= R for each map f
    // stretching by at most s: R = |f(c) - c| / (1 - s) at the largest.
    double cx = 0, cy = 0;
    for (int k = 0; k < selected.Count; ++k) {
        const Coefficients& m = table[std::size_t(selected.Rows[k])].Map;
        const double det = (1 - m.A) * (1 - m.D) - m.B * m.C;
        cx += ((1 - m.D) * m.E + m.B * m.F) / det;
        cy += (m.C * m.E + (1 - m.A) * m.F) / det;
    }
    cx /= selected.Count;
    cy /= selected.Count;
    double radius = 0, magnitude = std::fabs(cx) + std::fabs(cy);
    for (int k = 0; k < selected.Count; ++k) {
        const Coefficients& m = table[std::size_t(selected.Rows[k])].Map;
        const double dx = (m.A * cx + m.B * cy) + m.E - cx, dy = (m.C * cx + m.D * cy) + m.F - cy;
        radius = std::max(radius, std::sqrt(dx * dx + dy * dy) / (1 - StretchBound(m)));
        magnitude = std::max({magnitude, std::fabs(m.E), std::fabs(m.F)});
    }
    // The roundings of the centre's images, which scale with its coordinates.
    radius = radius * (1 + 1e-9) + 1e-12 * magnitude + 1e-300;

    // The hull is the part of the plane where <p, u_d> <= h_d for each side d. Each such hull H
    // holds the attractor A, so A, the union of the f(A), lies on the inner side of the
    // farthest image of H's corners in each direction; the next hull is H cut by those. The
    // images are rounded by a few epsilons of the largest coordinate or translation, which
    // moving each side out by more covers. A side |u| long holds the disc at c u + R (|u_x| +
    // |u_y|), which is at least c u + R |u|.
    std::array<double, HullSides> h;
    for (int d = 0; d < HullSides; ++d) {
        const PlanePoint u = Side(d);
        h[std::size_t(d)] = (cx * u.X + cy * u.Y) + radius * (std::fabs(u.X) + std::fabs(u.Y));
    }
    AttractorHull hull = HullOfSides(h);
    constexpr int Rounds = 256;
    for (int round = 0; round < Rounds; ++round) {
        double largest = magnitude;
        for (int c = 0; c < hull.Count; ++c)
            largest = std::max({largest, std::fabs(hull.Corners[std::size_t(c)].X),
                                std::fabs(hull.Corners[std::size_t(c)].Y)});
        std::array<double, HullSides> next;
        next.fill(-std::numeric_limits<double>::infinity());
        for (int k = 0; k < selected.Count; ++k) {
            const Coefficients& m = table[std::size_t(selected.Rows[k])].Map;
            for (int c = 0; c < hull.Count; ++c) {
                const PlanePoint p = hull.Corners[std::size_t(c)];
                const double ix = (m.A * p.X + m.B * p.Y) + m.E, iy = (m.C * p.X + m.D * p.Y) + m.F;
                for (int d = 0; d < HullSides; ++d) {
                    const PlanePoint u = Side(d);
                    next[std::size_t(d)] = std::max(next[std::size_t(d)], ix * u.X + iy * u.Y);
                }
            }
        }
        // A side moves in only when it moves by a noticeable part of the disc, so that the
        // rounds end once the hull has settled.
        bool narrower = false;
        for (std::size_t d = 0; d < next.size(); ++d) {
            const double cut = next[d] + 256 * Epsilon * largest;
            if (cut < h[d] - 1e-9 * radius) {
                h[d] = cut;
                narrower = true;
            }
        }
        if (!narrower)
            break;
        hull = HullOfSides(h);
    }
    return hull;
}

WordChooser ChooserOf(std::span<const double> weights) {
    WordChooser chooser;
    const std::size_t count = weights.size();
    if (count == 0)
        return chooser;
    while ((std::size_t(1) << chooser.ColumnBits) < count)
        ++chooser.ColumnBits;
    const std::size_t columns = std::size_t(1) << chooser.ColumnBits;
    const std::uint64_t total_draws = std::uint64_t(1) << WordDrawBits;
    const std::uint64_t column_draws = total_draws >> chooser.ColumnBits;

    double sum = 0;
    std::size_t heaviest = 0;
    for (std::size_t k = 0; k < count; ++k) {
        sum += weights[k];
        if (weights[k] > weights[heaviest])
            heaviest = k;
    }
    // Rounded down, a share is at most the weight's part of 2^62: their sum, taken in whole
    // numbers, is at most 2^62 but for the roundings of the quotients, a few parts in 2^52
    // each, which the heaviest word's share takes up or gives back.
    chooser.Shares.assign(count, 0);
    std::uint64_t given = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const double part = weights[k] / sum * double(total_draws);
        chooser.Shares[k] = part < double(total_draws) ? std::uint64_t(part) : total_draws;
        given += chooser.Shares[k];
    }
    chooser.Shares[heaviest] += total_draws - given; // wraps the right way when given > 2^62

    // Walker's method: a column short of its draws is filled from a word with draws to spare,
    // the first short column first, the last spare word first, until every column holds
    // exactly its draws.
    std::vector<std::uint64_t> left(columns, 0);
    std::copy(chooser.Shares.begin(), chooser.Shares.end(), left.begin());
    chooser.Columns.assign(columns, WordColumn{});
    std::vector<std::uint32_t> short_columns, spare;
    for (std::size_t k = 0; k < columns; ++k)
        (left[k] < column_draws ? short_columns : spare).push_back(std::uint32_t(k));
    std::reverse(short_columns.begin(), short_columns.end());
    while (!short_columns.empty() && !spare.empty()) {
        const std::uint32_t s = short_columns.back(), g = spare.back();
        short_columns.pop_back();
        chooser.Columns[s] = {.Threshold = left[s], .Alias = g};
        left[g] -= column_draws - left[s];
        if (left[g] < column_draws) {
            spare.pop_back();
            short_columns.push_back(g);
        }
    }
    // What is left is full, exactly: the draws of all columns add up to 2^62.
    for (const std::uint32_t k : spare)
        chooser.Columns[k] = {.Threshold = column_draws, .Alias = k};
    for (const std::uint32_t k : short_columns)
        chooser.Columns[k] = {.Threshold = left[k], .Alias = k};
    return chooser;
}

ViewWords FindViewWords(const WordSearch& search, std::vector<WordLeaf>* trace) {
    ViewWords result;
    const auto refuse = [&](WordsRefusal why, int row = 0) {
        result.Refusal = why;
        result.Row = row;
        result.Words.clear();
        result.Weights.clear();
        result.Mass = 0;
        return std::move(result);
    };

    const PictureView& view = search.View;
    if (!std::isfinite(view.Scale) || !(view.Scale > 0) || !std::isfinite(view.OffsetX) ||
        !std::isfinite(view.OffsetY))
        return refuse(WordsRefusal::NotFinite);
    if (search.Width <= 0 || search.Height <= 0)
        return refuse(WordsRefusal::EmptyView);

    const std::array<int, MaxRows> draws = DrawsOfRows(search.Table);
    int selected_draws = 0;
    for (const int n : draws)
        selected_draws += n;
    if (selected_draws < DrawSteps)
        return refuse(WordsRefusal::UnselectedDraws);
    Selected selected;
    double shares[MaxRows] = {};
    for (int r = 0; r < MaxRows; ++r) {
        if (draws[std::size_t(r)] == 0)
            continue; // never drawn: its map is never applied
        const Coefficients& m = search.Table[std::size_t(r)].Map;
        if (!Finite(m))
            return refuse(WordsRefusal::NotFinite, r + 1);
        if (!(StretchBound(m) < 1))
            return refuse(WordsRefusal::NotContracting, r + 1);
        selected.Rows[selected.Count++] = r;
        shares[r] = draws[std::size_t(r)] / double(DrawSteps);
    }

    result.Hull = HullOfAttractor(search.Table, draws);
    const AttractorHull& hull = result.Hull;
    double hull_size = 0;
    for (int c = 0; c < hull.Count; ++c)
        hull_size = std::max({hull_size, std::fabs(hull.Corners[std::size_t(c)].X),
                              std::fabs(hull.Corners[std::size_t(c)].Y)});

    // The pixel (i, j) covers [i, i + 1) x [j, j + 1) of ((x + OffsetX) Scale, (OffsetY - y)
    // Scale): the area is x in [-OffsetX, W / Scale - OffsetX), y in (OffsetY - H / Scale,
    // OffsetY].
    const double half_x = search.Width / (2 * view.Scale),
                 half_y = search.Height / (2 * view.Scale);
    const Rectangle area{
        .X = half_x - view.OffsetX, .Y = view.OffsetY - half_y, .HalfX = half_x, .HalfY = half_y};
    // A word is dropped only when its image misses the area widened by a pixel, for the mapping
    // to pixels, and by the roundings of its composed map. Each row composed rounds the
    // translation, at most twice the hull's size (it is the image of the origin, and the images
    // of the hull's corners lie about the hull), by an epsilon or two of it, and the products
    // carried into it from the linear part are smaller still; evaluating the image rounds a
    // few times more. So a word of k rows is off by at most (8 k + 16) epsilons of M, M four
    // times the hull's size and the area's place together.
    const double magnitude = 4 * hull_size + std::fabs(area.X) + std::fabs(area.Y);
    const double margin = 1 / view.Scale + 16 * Epsilon * magnitude;
    const double margin_per_row = 8 * Epsilon * magnitude;
    const double small = search.KeepRatio * 2 * std::min(half_x, half_y);
    if (!std::isfinite(area.X) || !std::isfinite(area.Y) || !std::isfinite(margin) ||
        !std::isfinite(hull_size))
        return refuse(WordsRefusal::NotFinite);

    const double speed = search.Rule.Speed, kept_colour = 1 - speed;
    std::vector<Node> stack;
    stack.push_back({.Word = {.Map = {.A = 1, .D = 1}}, .Weight = 1, .Depth = 0, .Row = -1});
    result.Tally.Nodes = 1;
    std::vector<std::uint8_t> path;
    while (!stack.empty()) {
        const Node node = stack.back();
        stack.pop_back();
        WordTally& tally = result.Tally;
        tally.Depth = std::max(tally.Depth, node.Depth);
        if (node.Depth > 0) {
            path.resize(std::size_t(node.Depth));
            path.back() = std::uint8_t(node.Row);
        }
        const auto leave = [&](WordVerdict verdict) {
            if (trace)
                trace->push_back({.Rows = path, .Verdict = verdict});
        };

        if (!(node.Weight > 0)) {
            ++tally.DroppedWeightless;
            leave(WordVerdict::DroppedWeightless);
            continue;
        }
        const Image image = ImageOf(node.Word.Map, hull);
        const double widened = margin + margin_per_row * node.Depth;
        if (Separated(
                image, node.Word.Map,
                {.X = area.X, .Y = area.Y, .HalfX = half_x + widened, .HalfY = half_y + widened})) {
            ++tally.DroppedOutside;
            leave(WordVerdict::DroppedOutside);
            continue;
        }
        const bool inside = Inside(image, area);
        if (inside || Extent(image) <= small) {
            ++(inside ? tally.KeptInside : tally.KeptSmall);
            leave(inside ? WordVerdict::KeptInside : WordVerdict::KeptSmall);
            if (int(result.Words.size()) == search.MostWords)
                return refuse(WordsRefusal::TooManyWords);
            result.Words.push_back(node.Word);
            result.Weights.push_back(node.Weight);
            continue;
        }
        // Refined to the right: w j applies row j first. Pushed last row first, so that the
        // words come out in the rows' order.
        if (tally.Nodes + selected.Count > search.MostNodes)
            return refuse(WordsRefusal::TooManyNodes);
        tally.Nodes += selected.Count;
        const ViewWord& w = node.Word;
        for (int k = selected.Count - 1; k >= 0; --k) {
            const int r = selected.Rows[k];
            const double row_colour = speed * search.Rule.RowColours[std::size_t(r)];
            stack.push_back({.Word = {.Map = Compose(w.Map, search.Table[std::size_t(r)].Map),
                                      .ColourScale = w.ColourScale * kept_colour,
                                      .ColourShift = w.ColourScale * row_colour + w.ColourShift},
                             .Weight = node.Weight * shares[r],
                             .Depth = node.Depth + 1,
                             .Row = r});
        }
    }

    for (const double weight : result.Weights)
        result.Mass += weight;
    if (result.Words.empty())
        return refuse(WordsRefusal::EmptyView);
    for (const ViewWord& word : result.Words)
        if (!Finite(word.Map) || !std::isfinite(word.ColourScale) ||
            !std::isfinite(word.ColourShift))
            return refuse(WordsRefusal::NotFinite);
    result.Chooser = ChooserOf(result.Weights);
    for (int k = 0; k < selected.Count; ++k)
        result.LargestStretch = std::max(
            result.LargestStretch, StretchBound(search.Table[std::size_t(selected.Rows[k])].Map));
    for (const ViewWord& word : result.Words)
        result.WordPixels = std::max(result.WordPixels, StretchBound(word.Map) * view.Scale);
    return result;
}

int SettlingSteps(const ViewWords& words, PlanePoint from) {
    // A settled point lies in the hull, within its widest span of any corner. Square roots and
    // products only, which round alike everywhere: the steps are draws of the picture.
    const AttractorHull& hull = words.Hull;
    const auto distance = [](PlanePoint p, PlanePoint q) {
        return std::sqrt((p.X - q.X) * (p.X - q.X) + (p.Y - q.Y) * (p.Y - q.Y));
    };
    double span = 0;
    for (int c = 0; c < hull.Count; ++c)
        for (int d = 0; d < hull.Count; ++d)
            span = std::max(span,
                            distance(hull.Corners[std::size_t(c)], hull.Corners[std::size_t(d)]));
    // The farthest a sample may stray, in pixels, after each step.
    double stray = (distance(from, hull.Corners[0]) + span) * words.WordPixels;
    constexpr int MostSteps = 1 << 20;
    int steps = 0;
    for (; !(stray <= 1.0 / 16) && steps < MostSteps; ++steps)
        stray *= words.LargestStretch;
    return steps;
}
