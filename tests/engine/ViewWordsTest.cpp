// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ViewWords.h"
#include "engine/Collage.h"
#include "engine/Iteration.h"
#include "engine/Look.h"
#include "engine/Random.h"
#include "engine/WordSampler.h"
#include "engine/Zoom.h"
#include "support/DeepViews.h"
#include "support/RandomRows.h"
#include "support/WordFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int Width = 321, Height = 321;

// The brute-force model of the word search, in long doubles, sharing nothing with the search
// but the hull it is handed: each word's image is its corners carried by the rows one at a
// time, the view is the pixels' rectangle, and whether the two meet is whether clipping the
// image by the rectangle leaves anything.
static_assert(std::numeric_limits<long double>::digits >= 64);
using Real = long double;
struct Point {
    Real X, Y;
};

// The share of the million draw values that select each row: each value tried.
std::vector<Real> SharesByEveryDraw(const TransformTable& table) {
    std::vector<int> draws(MaxRows, 0);
    for (int step = 0; step < DrawSteps; ++step) {
        const double u = DrawValue(step);
        for (int r = 0; r < MaxRows; ++r)
            if (u < table[std::size_t(r)].Threshold) {
                ++draws[std::size_t(r)];
                break;
            }
    }
    std::vector<Real> shares;
    for (const int n : draws)
        shares.push_back(Real(n) / DrawSteps);
    return shares;
}

Point Carried(const Coefficients& m, Point p) {
    return {Real(m.A) * p.X + Real(m.B) * p.Y + Real(m.E),
            Real(m.C) * p.X + Real(m.D) * p.Y + Real(m.F)};
}
// f_w(p) = f_i1(... f_ik(p)): the last row first.
Point ByWord(const TransformTable& table, const std::vector<std::uint8_t>& rows, Point p) {
    for (auto r = rows.rbegin(); r != rows.rend(); ++r)
        p = Carried(table[*r].Map, p);
    return p;
}

struct Box {
    Real MinX, MaxX, MinY, MaxY;
};
Box AreaOf(const PictureView& view, Real widen) {
    const Real scale = view.Scale;
    return {-Real(view.OffsetX) - widen, Width / scale - Real(view.OffsetX) + widen,
            Real(view.OffsetY) - Height / scale - widen, Real(view.OffsetY) + widen};
}

// The polygon clipped to the box: empty when they do not meet. A polygon squashed flat is
// clipped as well as any.
bool Meets(std::vector<Point> polygon, const Box& box) {
    const auto clip = [&](auto inside, auto cross) {
        std::vector<Point> kept;
        for (std::size_t k = 0; k < polygon.size(); ++k) {
            const Point p = polygon[k], q = polygon[(k + 1) % polygon.size()];
            if (inside(p))
                kept.push_back(p);
            if (inside(p) != inside(q))
                kept.push_back(cross(p, q));
        }
        polygon = kept;
    };
    const auto at_x = [](Real x) {
        return [x](Point p, Point q) {
            return Point{x, p.Y + (q.Y - p.Y) * (x - p.X) / (q.X - p.X)};
        };
    };
    const auto at_y = [](Real y) {
        return [y](Point p, Point q) {
            return Point{p.X + (q.X - p.X) * (y - p.Y) / (q.Y - p.Y), y};
        };
    };
    clip([&](Point p) { return p.X >= box.MinX; }, at_x(box.MinX));
    clip([&](Point p) { return p.X <= box.MaxX; }, at_x(box.MaxX));
    clip([&](Point p) { return p.Y >= box.MinY; }, at_y(box.MinY));
    clip([&](Point p) { return p.Y <= box.MaxY; }, at_y(box.MaxY));
    return !polygon.empty();
}

// What the model makes of one word's image, each with a band of doubt either side, where the
// search's roundings and margins may decide either way.
enum class Judged { Yes, No, Either };
struct ModelWord {
    Judged Meets, Inside, Small;
    Real Weight;
};

struct Model {
    TransformTable Table;
    std::vector<Real> Shares;
    std::vector<Point> Hull;
    PictureView View;
    Real KeepRatio;

    ModelWord Judge(const std::vector<std::uint8_t>& rows) const {
        std::vector<Point> image;
        for (const Point p : Hull)
            image.push_back(ByWord(Table, rows, p));
        const Real pixel = 1 / Real(View.Scale);
        // The search drops a word only beyond a pixel and some roundings; the model holds it
        // to meet the view exactly, and to miss it clearly two pixels away.
        const bool meets = Meets(image, AreaOf(View, 0));
        const bool near = Meets(image, AreaOf(View, 2 * pixel));
        Real min_x = image[0].X, max_x = min_x, min_y = image[0].Y, max_y = min_y;
        for (const Point p : image) {
            min_x = std::min(min_x, p.X);
            max_x = std::max(max_x, p.X);
            min_y = std::min(min_y, p.Y);
            max_y = std::max(max_y, p.Y);
        }
        const Box area = AreaOf(View, 0);
        const Real doubt = 1e-9L * pixel;
        const auto judged = [&](Real by) {
            return by > doubt ? Judged::Yes : by < -doubt ? Judged::No : Judged::Either;
        };
        // How far the image lies within the area: negative when it pokes out.
        const Real within =
            std::min({min_x - area.MinX, area.MaxX - max_x, min_y - area.MinY, area.MaxY - max_y});
        const Real small = KeepRatio * std::min(Width, Height) * pixel;
        Real weight = 1;
        for (const std::uint8_t r : rows)
            weight *= Shares[r];
        return {.Meets = meets  ? Judged::Yes
                         : near ? Judged::Either
                                : Judged::No,
                .Inside = judged(within),
                .Small = judged(small - std::max(max_x - min_x, max_y - min_y)),
                .Weight = weight};
    }
};

Model ModelOf(const WordSearch& search, const ViewWords& words) {
    Model model{.Table = search.Table,
                .Shares = SharesByEveryDraw(search.Table),
                .Hull = {},
                .View = search.View,
                .KeepRatio = search.KeepRatio};
    for (int c = 0; c < words.Hull.Count; ++c)
        model.Hull.push_back(
            {words.Hull.Corners[std::size_t(c)].X, words.Hull.Corners[std::size_t(c)].Y});
    return model;
}

std::string Named(const std::vector<std::uint8_t>& rows) {
    std::string name = "word ";
    for (const std::uint8_t r : rows)
        name += char('1' + r);
    return rows.empty() ? "the empty word" : name;
}

Coefficients Similarity(double scale, double turn, double e, double f) {
    return {.A = scale * std::cos(turn),
            .B = -scale * std::sin(turn),
            .C = scale * std::sin(turn),
            .D = scale * std::cos(turn),
            .E = e,
            .F = f};
}

// A table of the given rows, the others never drawn: every threshold after the last is 1.
TransformTable TableOf(std::initializer_list<TransformRow> rows) {
    TransformTable table = DefaultTable();
    std::size_t r = 0;
    for (const TransformRow& row : rows)
        table[r++] = row;
    return table;
}

struct SmallCase {
    std::string Name;
    TransformTable Table;
    PlanePoint At; // the model point in the middle of the view
    double Scale;  // pixels a unit
    double KeepRatio;
};

std::vector<SmallCase> SmallCases() {
    const TransformTable triangle =
        TableOf({{.Threshold = 0.3, .Map = Similarity(0.5, 0, 0, 0)},
                 {.Threshold = 0.5, .Map = Similarity(0.5, 0, 5, 0)},
                 {.Threshold = 1, .Map = Similarity(0.5, 0, 2.5, 4.33013)}});
    const TransformTable dragon = TableOf(
        {{.Threshold = 0.5, .Map = {.A = 0.5, .B = -0.5, .C = 0.5, .D = 0.5, .E = 0, .F = 0}},
         {.Threshold = 1, .Map = {.A = -0.5, .B = -0.5, .C = 0.5, .D = -0.5, .E = 8, .F = 0}}});
    // A stem that squashes the picture onto a segment, beside two turned copies; the second
    // row's threshold equals the first's, so it is never drawn and never in a word.
    const TransformTable stem =
        TableOf({{.Threshold = 0.2, .Map = {.D = 0.4, .E = 0.1}},
                 {.Threshold = 0.2, .Map = Similarity(2, 0.3, 0, 0)},
                 {.Threshold = 0.7, .Map = Similarity(0.6, 0.5, 0.5, 1)},
                 {.Threshold = 1, .Map = Similarity(0.55, -0.9, -0.4, 1.2)}});
    // Needles turned every way, whose boxes meet views that they themselves miss.
    const TransformTable needles = TableOf(
        {{.Threshold = 0.3,
          .Map = {.A = 0.5265, .B = -0.0384, .C = 0.2877, .D = 0.0702, .E = 0, .F = 0}},
         {.Threshold = 0.7,
          .Map = {.A = 0.4589, .B = 0.0515, .C = -0.3865, .D = 0.0612, .E = 2, .F = 1}},
         {.Threshold = 1,
          .Map = {.A = -0.2081, .B = -0.0909, .C = 0.4546, .D = -0.0416, .E = 1, .F = -1}}});
    return {
        {"needles at their densest", needles, {0.5, 0.25}, 300, 0.25},
        {"needles, a second", needles, {2.25, 0.75}, 500, 0.25},
        {"needles below", needles, {1, -0.75}, 800, 0.25},
        {"needles between", needles, {1.25, 0.75}, 400, 0.2},
        {"needles at the end", needles, {3, 0.25}, 1000, 0.25},
        {"the triangle at a corner of a third", triangle, {2.5, 0}, 200, 0.25},
        {"the triangle about its top", triangle, {2.5, 4.33013}, 120, 0.2},
        {"the triangle where three copies touch", triangle, {3.75, 2.165}, 90, 0.3},
        {"the triangle whole and small", triangle, {5, 3}, 2, 0.25},
        {"beside the triangle", triangle, {40, 3}, 100, 0.25},
        {"the dragon's middle", dragon, {4, 1}, 60, 0.25},
        {"the dragon at a fixed point", dragon, {4.8, 1.6}, 150, 0.25},
        {"a stem and two copies", stem, {0.1, 0.5}, 400, 0.25},
        {"a stem and two copies, finer", stem, {0.3, 1.5}, 300, 0.15},
    };
}

WordSearch SearchAt(const TransformTable& table, PlanePoint at, double scale) {
    return {.Table = table,
            .View = {.Scale = scale,
                     .OffsetX = Width / (2 * scale) - at.X,
                     .OffsetY = at.Y + Height / (2 * scale)},
            .Width = Width,
            .Height = Height,
            .Rule = ColourRuleOf(Colouring::ByMaps, 4)};
}

bool Kept(WordVerdict v) {
    return v == WordVerdict::KeptInside || v == WordVerdict::KeptSmall;
}

} // namespace

// On small tables and shallow views, every word the search ends is ended for the model's
// reason: dropped because its image misses the view, kept because it lies inside or is small,
// and every word it refined meets the view, pokes out of it and is large. The words ended are
// exactly one prefix of every sequence of rows, those kept carry the model's weights, maps and
// colour maps, and the mass is their weights' sum.
TEST(ViewWords, EveryWordIsKeptOrDroppedForTheBruteForceModelsReason) {
    for (const SmallCase& c : SmallCases()) {
        SCOPED_TRACE(c.Name);
        WordSearch search = SearchAt(c.Table, c.At, c.Scale);
        search.KeepRatio = c.KeepRatio;
        std::vector<WordLeaf> leaves;
        const ViewWords words = FindViewWords(search, &leaves);
        const Model model = ModelOf(search, words);
        ASSERT_FALSE(leaves.empty());

        std::vector<std::uint8_t> drawn_rows;
        for (std::uint8_t r = 0; r < MaxRows; ++r)
            if (model.Shares[r] > 0)
                drawn_rows.push_back(r);
        std::set<std::vector<std::uint8_t>> ended, refined;
        std::size_t depth = 0, kept = 0;
        Real kept_weight = 0, all_weight = 0;
        for (const WordLeaf& leaf : leaves) {
            SCOPED_TRACE(Named(leaf.Rows));
            EXPECT_TRUE(ended.insert(leaf.Rows).second) << "ended twice";
            depth = std::max(depth, leaf.Rows.size());
            for (std::size_t k = 0; k < leaf.Rows.size(); ++k)
                refined.insert(
                    std::vector<std::uint8_t>(leaf.Rows.begin(), leaf.Rows.begin() + long(k)));
            const ModelWord judged = model.Judge(leaf.Rows);
            all_weight += judged.Weight;
            switch (leaf.Verdict) {
            case WordVerdict::DroppedOutside:
                EXPECT_NE(judged.Meets, Judged::Yes);
                break;
            case WordVerdict::DroppedWeightless:
                ADD_FAILURE() << "no weight underflows on these tables";
                break;
            case WordVerdict::KeptInside:
                EXPECT_NE(judged.Inside, Judged::No);
                break;
            case WordVerdict::KeptSmall:
                EXPECT_NE(judged.Meets, Judged::No);
                EXPECT_NE(judged.Inside, Judged::Yes);
                EXPECT_NE(judged.Small, Judged::No);
                break;
            }
            if (!Kept(leaf.Verdict))
                continue;
            ASSERT_LT(kept, words.Words.size());
            const ViewWord& word = words.Words[kept];
            EXPECT_NEAR(double(words.Weights[kept] / judged.Weight), 1.0, 1e-13);
            kept_weight += judged.Weight;
            for (const Point p : {Point{0, 0}, Point{1, 0}, Point{0, 1}}) {
                const Point want = ByWord(c.Table, leaf.Rows, p);
                const Point got = Carried(word.Map, p);
                EXPECT_NEAR(double(got.X), double(want.X), 1e-13 * (1 + std::fabs(double(want.X))));
                EXPECT_NEAR(double(got.Y), double(want.Y), 1e-13 * (1 + std::fabs(double(want.Y))));
            }
            // The colour coordinate follows the rows as along a path, the innermost first.
            for (const Real colour : {Real(0), Real(1), Real(0.3)}) {
                Real want = colour;
                for (auto r = leaf.Rows.rbegin(); r != leaf.Rows.rend(); ++r)
                    want = Real(search.Rule.Speed) * Real(search.Rule.RowColours[*r]) +
                           (1 - Real(search.Rule.Speed)) * want;
                EXPECT_NEAR(ColourByWord(word, double(colour)), double(want), 1e-15);
            }
            ++kept;
        }
        EXPECT_EQ(kept, words.Words.size());
        EXPECT_NEAR(words.Mass, double(kept_weight), 1e-14 * double(kept_weight) + 1e-300);
        EXPECT_NEAR(double(all_weight), 1.0, 1e-13) << "the words ended weigh all there is";
        EXPECT_EQ(words.Usable(), kept > 0);

        for (const std::vector<std::uint8_t>& rows : refined) {
            SCOPED_TRACE(Named(rows) + ", refined");
            EXPECT_FALSE(ended.contains(rows));
            const ModelWord judged = model.Judge(rows);
            EXPECT_NE(judged.Meets, Judged::No);
            EXPECT_NE(judged.Inside, Judged::Yes);
            EXPECT_NE(judged.Small, Judged::Yes);
        }

        // Every sequence of drawn rows as long as the longest word has exactly one ended prefix.
        ASSERT_LE(std::pow(double(drawn_rows.size()), double(depth)), 1 << 17)
            << "too deep for the model to go through every sequence";
        std::vector<std::size_t> digits(depth, 0);
        for (bool more = true; more;) {
            std::vector<std::uint8_t> rows;
            for (const std::size_t d : digits)
                rows.push_back(drawn_rows[d]);
            int prefixes = 0;
            for (std::size_t k = 0; k <= depth; ++k)
                prefixes +=
                    ended.contains(std::vector<std::uint8_t>(rows.begin(), rows.begin() + long(k)));
            EXPECT_EQ(prefixes, 1) << Named(rows);
            more = false;
            for (std::size_t k = depth; k-- > 0;) {
                if (++digits[k] < drawn_rows.size()) {
                    more = true;
                    break;
                }
                digits[k] = 0;
            }
        }
    }
}

// The hull holds every point of the chaos game once it has settled, on the tables of the deep
// views, of the cases above and on random contracting ones, and it is close: its box is at most
// a quarter larger than the box of the points on each side (the two-armed spiral's is 14 %
// taller, the rest at most 12 % larger; a box narrowed by the images of its own corners is
// twice as wide as the dragon, whose maps turn by 45 degrees).
TEST(ViewWords, TheHullHoldsTheAttractorAndHugsIt) {
    std::vector<std::pair<std::string, TransformTable>> tables;
    for (const DeepTable& t : DeepTables())
        tables.emplace_back(t.Name, t.Table);
    for (const SmallCase& c : SmallCases())
        tables.emplace_back(c.Name, c.Table);
    std::mt19937 numbers(33);
    for (int k = 0; k < 20; ++k) {
        EngineState e;
        DrawContractingRows(e, 2 + k % 9, numbers);
        tables.emplace_back("random table " + std::to_string(k), e.Table);
    }
    int tried = 0;
    for (const auto& [name, table] : tables) {
        SCOPED_TRACE(name);
        const std::array<int, MaxRows> draws = DrawsOfRows(table);
        bool contracting = true;
        for (int r = 0; r < MaxRows; ++r)
            contracting = contracting && (draws[std::size_t(r)] == 0 ||
                                          StretchBound(table[std::size_t(r)].Map) < 1);
        if (!contracting)
            continue;
        ++tried;
        const AttractorHull hull = HullOfAttractor(table, draws);
        ASSERT_GE(hull.Count, 3);
        EngineState e;
        e.Table = table;
        ComputeOverflowLimit(e);
        double min_x = 1e300, max_x = -1e300, min_y = 1e300, max_y = -1e300;
        double size = 0;
        for (int c = 0; c < hull.Count; ++c)
            for (int d = 0; d < hull.Count; ++d)
                size = std::max(
                    size,
                    std::hypot(hull.Corners[std::size_t(c)].X - hull.Corners[std::size_t(d)].X,
                               hull.Corners[std::size_t(c)].Y - hull.Corners[std::size_t(d)].Y));
        int outside = 0;
        for (int k = 0; k < 200000; ++k) {
            SelectRow(e, UniformDraw(e.Generator));
            StepPoint(e, e.CurX, e.CurY);
            if (k < 200)
                continue;
            min_x = std::min(min_x, e.CurX);
            max_x = std::max(max_x, e.CurX);
            min_y = std::min(min_y, e.CurY);
            max_y = std::max(max_y, e.CurY);
            for (int c = 0; c < hull.Count; ++c) {
                const PlanePoint p = hull.Corners[std::size_t(c)];
                const PlanePoint q = hull.Corners[std::size_t((c + 1) % hull.Count)];
                // On the left of each side, the corners going round anticlockwise.
                const double cross = (q.X - p.X) * (e.CurY - p.Y) - (q.Y - p.Y) * (e.CurX - p.X);
                if (cross < -1e-12 * size * size) {
                    ++outside;
                    break;
                }
            }
        }
        EXPECT_EQ(outside, 0);
        double hull_min_x = 1e300, hull_max_x = -1e300, hull_min_y = 1e300, hull_max_y = -1e300;
        for (int c = 0; c < hull.Count; ++c) {
            hull_min_x = std::min(hull_min_x, hull.Corners[std::size_t(c)].X);
            hull_max_x = std::max(hull_max_x, hull.Corners[std::size_t(c)].X);
            hull_min_y = std::min(hull_min_y, hull.Corners[std::size_t(c)].Y);
            hull_max_y = std::max(hull_max_y, hull.Corners[std::size_t(c)].Y);
        }
        EXPECT_LT(hull_max_x - hull_min_x, 1.25 * (max_x - min_x));
        EXPECT_LT(hull_max_y - hull_min_y, 1.25 * (max_y - min_y));
    }
    EXPECT_GT(tried, 20);
}

namespace {

// The default leaf fitted to the area and zoomed `factor` times into its tip.
EngineState AtTheLeafsTip(double factor) {
    return DeepPicture(DeepTables().front(), factor, Width, Height);
}

} // namespace

// The search says why a view cannot be drawn from words, and names the row to blame; a row
// that no draw selects is never to blame, whatever its map.
TEST(ViewWords, ItSaysWhyAViewCannotBeDrawnFromItsWords) {
    const WordSearch tip = SearchOf(AtTheLeafsTip(100), Width, Height);
    const PictureView fitted = ViewOf(FittedPicture(DeepTables().front(), Width, Height));
    const auto with = [&](auto change) {
        WordSearch s = tip;
        change(s);
        return s;
    };
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string Name;
        WordSearch Search;
        WordsRefusal Refusal;
        int Row = 0;
    };
    const std::vector<Case> cases = {
        {"the leaf's tip at 100x", tip, WordsRefusal::None},
        {"every threshold at most 0,9", with([](WordSearch& s) {
             for (TransformRow& row : s.Table)
                 row.Threshold = std::min(row.Threshold, 0.9);
         }),
         WordsRefusal::UnselectedDraws},
        {"the last threshold one draw short", with([](WordSearch& s) {
             for (TransformRow& row : s.Table)
                 row.Threshold = std::min(row.Threshold, 0.999999);
         }),
         WordsRefusal::UnselectedDraws},
        {"row 2 stretching by 1 along x",
         with([](WordSearch& s) { s.Table[1].Map = {.A = 1, .D = 0.5, .F = 1}; }),
         WordsRefusal::NotContracting, 2},
        {"row 3 turning without shrinking",
         with([](WordSearch& s) { s.Table[2].Map = {.B = -1, .C = 1}; }),
         WordsRefusal::NotContracting, 3},
        // Its eigenvalues are a half, but it stretches (0, 1) to (0,9; 0,5).
        {"row 4 sheared, shrinking in the long run",
         with([](WordSearch& s) { s.Table[3].Map = {.A = 0.5, .B = 0.9, .D = 0.5}; }),
         WordsRefusal::NotContracting, 4},
        {"row 2 stretching, drawn by no draw", with([&](WordSearch& s) {
             s.Table[1].Threshold = s.Table[0].Threshold;
             s.Table[1].Map = {.A = 3, .D = 3};
             s.View = fitted;
         }),
         WordsRefusal::None},
        {"row 1 with a NaN", with([](WordSearch& s) { s.Table[0].Map.C = nan; }),
         WordsRefusal::NotFinite, 1},
        {"row 3 with an infinite e", with([](WordSearch& s) { s.Table[2].Map.E = inf; }),
         WordsRefusal::NotFinite, 3},
        {"row 7 with a NaN, drawn by no draw", with([](WordSearch& s) { s.Table[6].Map.A = nan; }),
         WordsRefusal::None},
        {"an infinite scale", with([&](WordSearch& s) { s.View.Scale = inf; }),
         WordsRefusal::NotFinite},
        {"an offset of NaN", with([&](WordSearch& s) { s.View.OffsetY = nan; }),
         WordsRefusal::NotFinite},
        {"beside the leaf", with([](WordSearch& s) { s.View.OffsetX += 1; }),
         WordsRefusal::EmptyView},
        {"no pixels", with([](WordSearch& s) { s.Width = 0; }), WordsRefusal::EmptyView},
        // Only words of row 1 reach the origin, each a millionth: beyond 51 of them the weight
        // is below the doubles.
        {"a corner only weightless words reach",
         {.Table = TableOf({{.Threshold = 0.000001, .Map = Similarity(0.9, 0, 0, 0)},
                            {.Threshold = 1, .Map = Similarity(0.5, 0, 10, 0)}}),
          .View = {.Scale = 1e5, .OffsetX = Width / 2e5, .OffsetY = Height / 2e5},
          .Width = Width,
          .Height = Height,
          .Rule = {}},
         WordsRefusal::EmptyView},
        {"more words than the cap", with([](WordSearch& s) { s.MostWords = 3; }),
         WordsRefusal::TooManyWords},
        {"more nodes than the cap", with([](WordSearch& s) { s.MostNodes = 40; }),
         WordsRefusal::TooManyNodes},
        // Each map's image covers most of the others': the words that meet a view grow some
        // eight times with each row, and more than the cap are kept before the nodes run out.
        {"ten maps over one another", with([](WordSearch& s) {
             for (int r = 0; r < MaxRows; ++r)
                 s.Table[std::size_t(r)] = {.Threshold = (r + 1) / 10.0,
                                            .Map = Similarity(0.9, r, 0.1 * r, 0.05 * r)};
             s.View = {.Scale = 3000, .OffsetX = 0, .OffsetY = 0};
         }),
         WordsRefusal::TooManyWords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<WordLeaf> leaves;
        const ViewWords words = FindViewWords(c.Search, &leaves);
        EXPECT_EQ(words.Refusal, c.Refusal);
        EXPECT_EQ(words.Row, c.Row);
        EXPECT_EQ(words.Usable(), c.Refusal == WordsRefusal::None);
        EXPECT_EQ(words.Words.empty(), !words.Usable());
        if (c.Name == "a corner only weightless words reach") {
            EXPECT_GT(words.Tally.DroppedWeightless, 0);
        }
        if (c.Refusal == WordsRefusal::TooManyNodes) {
            EXPECT_LE(words.Tally.Nodes, c.Search.MostNodes);
        }
    }
}

// The same search twice gives the same words, weights, choice and hull, bit for bit.
TEST(ViewWords, TheSameSearchGivesTheSameWordsBitForBit) {
    for (const DeepTable& t : DeepTables()) {
        SCOPED_TRACE(t.Name);
        const EngineState e = DeepPicture(t, 1e6, Width, Height);
        const WordSearch search =
            SearchOf(e, Width, Height, ColourRuleOf(Colouring::ByMaps, t.RowCount));
        const ViewWords first = FindViewWords(search), again = FindViewWords(search);
        ASSERT_TRUE(first.Usable());
        ASSERT_EQ(first.Words.size(), again.Words.size());
        EXPECT_EQ(std::memcmp(first.Words.data(), again.Words.data(),
                              first.Words.size() * sizeof(ViewWord)),
                  0);
        EXPECT_EQ(std::memcmp(first.Weights.data(), again.Weights.data(),
                              first.Weights.size() * sizeof(double)),
                  0);
        EXPECT_EQ(std::memcmp(&first.Mass, &again.Mass, sizeof(double)), 0);
        EXPECT_EQ(first.Chooser.Shares, again.Chooser.Shares);
        ASSERT_EQ(first.Chooser.Columns.size(), again.Chooser.Columns.size());
        for (std::size_t k = 0; k < first.Chooser.Columns.size(); ++k) {
            EXPECT_EQ(first.Chooser.Columns[k].Threshold, again.Chooser.Columns[k].Threshold);
            EXPECT_EQ(first.Chooser.Columns[k].Alias, again.Chooser.Columns[k].Alias);
        }
        EXPECT_EQ(first.Hull.Count, again.Hull.Count);
        EXPECT_EQ(std::memcmp(first.Hull.Corners.data(), again.Hull.Corners.data(),
                              sizeof(first.Hull.Corners)),
                  0);
    }
}

// Each word is chosen for exactly its share of the 2^62 draws: the columns, each holding
// 2^(62 - ColumnBits) draws split between their own word and their alias, add up to each
// word's share, the shares add up to 2^62, and each is its weight's part of them to the
// double's precision. A word of no weight is never chosen. The picker takes the first and last
// draw of each part of a column to its word.
TEST(WordChooser, EachWordIsChosenForExactlyItsShareOfTheDraws) {
    std::mt19937 numbers(62);
    std::vector<double> spread;
    for (int k = 0; k < 1000; ++k)
        spread.push_back(std::ldexp(1.0 + numbers() % 1000, -int(numbers() % 60)));
    const std::vector<std::vector<double>> cases = {
        {1}, {1, 1}, {1, 2, 3}, {0.3, 0, 0.7}, {1e-30, 1}, {1, 1e-30, 1e-300, 5}, spread,
    };
    constexpr std::uint64_t All = std::uint64_t(1) << 62;
    for (const std::vector<double>& weights : cases) {
        SCOPED_TRACE(weights.size());
        const WordChooser chooser = ChooserOf(weights);
        const WordPicker picker = PickerOf(chooser, nullptr);
        ASSERT_EQ(chooser.Shares.size(), weights.size());
        ASSERT_EQ(chooser.Columns.size(), std::size_t(1) << chooser.ColumnBits);
        EXPECT_GE(chooser.Columns.size(), weights.size());
        EXPECT_LT(chooser.Columns.size(), 2 * weights.size());
        const std::uint64_t column_draws = All >> chooser.ColumnBits;
        std::vector<std::uint64_t> drawn(weights.size(), 0);
        for (std::size_t c = 0; c < chooser.Columns.size(); ++c) {
            const WordColumn& column = chooser.Columns[c];
            ASSERT_LE(column.Threshold, column_draws);
            if (column.Threshold > 0)
                drawn.at(c) += column.Threshold;
            if (column.Threshold < column_draws)
                drawn.at(column.Alias) += column_draws - column.Threshold;
            // A draw at each end of both parts of the column.
            const std::uint64_t first = std::uint64_t(c) * column_draws;
            if (column.Threshold > 0) {
                EXPECT_EQ(picker.Index(first), c);
                EXPECT_EQ(picker.Index(first + column.Threshold - 1), c);
            }
            if (column.Threshold < column_draws) {
                EXPECT_EQ(picker.Index(first + column.Threshold), column.Alias);
                EXPECT_EQ(picker.Index(first + column_draws - 1), column.Alias);
            }
        }
        EXPECT_EQ(drawn, chooser.Shares);
        long double total = 0;
        std::uint64_t shares = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            total += weights[k];
            shares += chooser.Shares[k];
        }
        EXPECT_EQ(shares, All);
        for (std::size_t k = 0; k < weights.size(); ++k) {
            const long double want = weights[k] / total * All;
            EXPECT_NEAR(double(chooser.Shares[k]), double(want), 1e-14 * double(All) + 1);
            if (weights[k] == 0) {
                EXPECT_EQ(chooser.Shares[k], 0u);
            }
        }
    }
}

// The sampler's chaos game is the ordinary one on the first of every three draws: the same
// rows, points, maps and colour coordinate as draw, select, step, with two draws passed over
// each time; and a sample always takes three draws, so that after k samples the generator
// stands at Advanced(start, 3 k). Thresholds out of order too, which leave row 2 unselected.
TEST(WordSampler, ItsChaosGameIsTheOrdinaryOneOnEveryThirdDraw) {
    EngineState tip = AtTheLeafsTip(1e3);
    EngineState disordered = FittedPicture(DeepTables().front(), Width, Height);
    disordered.Table[1].Threshold = 0.005;
    const PictureView closer = ZoomAt(
        ViewOf(disordered), ToCanvas(ViewOf(disordered), FixedPointOf(disordered.Table[2].Map)), 4);
    disordered.Scale = closer.Scale;
    disordered.OffsetX = closer.OffsetX;
    disordered.OffsetY = closer.OffsetY;
    for (EngineState start : {tip, disordered}) {
        start.CurX = 0.5;
        start.CurY = 3;
        start.ColourCoordinate = 0.25;
        const ColourRule rule = ColourRuleOf(Colouring::ByMaps, 4);
        const ViewWords words = FindViewWords(SearchOf(start, Width, Height, rule));
        ASSERT_TRUE(words.Usable());
        for (const int samples : {1, 2, 1000, 12345}) {
            SCOPED_TRACE(samples);
            EngineState sampled = start;
            int landed = 0;
            DevelopByWords<true>(sampled, words, rule, Width, Height, samples,
                                 [&](int, int, double) { ++landed; });
            EngineState plain = start;
            double colour = start.ColourCoordinate;
            for (int k = 0; k < samples; ++k) {
                const double u = UniformDraw(plain.Generator);
                SelectRow(plain, u);
                for (int r = 0; r < MaxRows; ++r)
                    if (u < plain.Table[std::size_t(r)].Threshold) {
                        colour = NextColour(colour, rule.RowColours[std::size_t(r)], rule.Speed);
                        break;
                    }
                StepPoint(plain, plain.CurX, plain.CurY);
                NextRandom(plain.Generator);
                NextRandom(plain.Generator);
            }
            EXPECT_EQ(sampled.CurX, plain.CurX);
            EXPECT_EQ(sampled.CurY, plain.CurY);
            EXPECT_EQ(sampled.CurrentTransform, plain.CurrentTransform);
            EXPECT_EQ(sampled.ColourCoordinate, colour);
            EXPECT_EQ(sampled.Generator.State, plain.Generator.State);
            EXPECT_EQ(sampled.Generator.State,
                      Advanced(start.Generator, std::uint64_t(DrawsPerSample) * samples).State);
            EXPECT_LE(landed, samples);
        }
    }
}

// A sample's three draws, each worked out from the state before the sample, are the step and
// the two draws that NextRandom gives one after another, whatever the state.
TEST(WordSampler, ASamplesDrawsAreTheGeneratorsNextThree) {
    std::mt19937_64 states(3);
    for (int k = 0; k < 100000; ++k) {
        Random one{k < 3 ? std::uint64_t(k) : states()}, other = one;
        const SampleDraws draws = NextSampleDraws(one);
        EXPECT_EQ(draws.Step, NextDrawStep(other));
        const std::uint64_t high = std::uint64_t(NextRandom(other));
        EXPECT_EQ(draws.Word, high << 31 | std::uint64_t(NextRandom(other)));
        EXPECT_EQ(one.State, other.State);
    }
}

// At 10^3, 10^6 and 10^9 times the fitted scale, at least half the samples land in the view:
// into the leaf's tip, Heighway's dragon and the spiral, at the points DeepTables names.
TEST(WordSampler, AtLeastHalfTheSamplesLandAtEveryDepth) {
    for (const DeepTable& t : DeepTables()) {
        for (const double factor : {1e3, 1e6, 1e9}) {
            SCOPED_TRACE(t.Name + " at " + std::to_string(factor));
            EngineState e = DeepPicture(t, factor, Width, Height);
            const ViewWords words = FindViewWords(SearchOf(e, Width, Height));
            ASSERT_TRUE(words.Usable());
            constexpr int Samples = 20000;
            const std::int64_t landed = DevelopByWords<false>(e, words, {}, Width, Height, Samples,
                                                              [](int, int, double) {});
            EXPECT_GE(landed, Samples / 2);
        }
    }
}

namespace {

// The farthest a point placed by a word's composed map in doubles lies from where the word's
// rows, applied one by one in long doubles, put it, in pixels of a view `share` of the
// attractor's size across a pixel, about the table's point: over the view's words and two
// dozen points of the chaos game.
double WorstPlacement(const DeepTable& t, double share) {
    EngineState e = FittedPicture(t, Width, Height);
    // The attractor's size, from a settled run's bounds.
    PictureBounds bounds{.MinX = 1e300, .MaxX = -1e300, .MinY = 1e300, .MaxY = -1e300};
    std::vector<PlanePoint> points;
    for (int k = 0; k < 100000; ++k) {
        SelectRow(e, UniformDraw(e.Generator));
        StepPoint(e, e.CurX, e.CurY);
        if (k < 100)
            continue;
        bounds = {.MinX = std::min(bounds.MinX, e.CurX),
                  .MaxX = std::max(bounds.MaxX, e.CurX),
                  .MinY = std::min(bounds.MinY, e.CurY),
                  .MaxY = std::max(bounds.MaxY, e.CurY)};
        if (k % 4096 == 0)
            points.push_back({e.CurX, e.CurY});
    }
    const double size = std::max(bounds.MaxX - bounds.MinX, bounds.MaxY - bounds.MinY);
    const PlanePoint at = PointOf(t);
    const double scale = 1 / (share * size);
    const WordSearch search{.Table = t.Table,
                            .View = {.Scale = scale,
                                     .OffsetX = Width / (2 * scale) - at.X,
                                     .OffsetY = at.Y + Height / (2 * scale)},
                            .Width = Width,
                            .Height = Height,
                            .Rule = {}};
    std::vector<WordLeaf> leaves;
    const ViewWords words = FindViewWords(search, &leaves);
    EXPECT_TRUE(words.Usable());
    double worst = 0;
    std::size_t kept = 0;
    for (const WordLeaf& leaf : leaves) {
        if (!Kept(leaf.Verdict))
            continue;
        const ViewWord& word = words.Words[kept++];
        for (const PlanePoint z : points) {
            const PlanePoint placed = PlaceByWord(word, z.X, z.Y);
            const Point exact = ByWord(t.Table, leaf.Rows, {z.X, z.Y});
            const double dx = ((placed.X + search.View.OffsetX) * scale) -
                              double((exact.X + search.View.OffsetX) * scale);
            const double dy = ((search.View.OffsetY - placed.Y) * scale) -
                              double((search.View.OffsetY - exact.Y) * scale);
            worst = std::max({worst, std::fabs(dx), std::fabs(dy)});
        }
    }
    return worst;
}

} // namespace

// The deepest view the window allows has pixels FinestPixelShare of the attractor's size
// across (Zoom.h). There a word's composed map places a point within a 256th of a pixel of
// where its rows, one by one and exactly, would put it, and a hundred times deeper still within
// half a pixel (a tenth at the leaf's tip, whose coordinates are near 10); at a thousandth of
// it the leaf's tip strays by more than a pixel: the doubles hold a coordinate near 10 to
// 2 * 10^-15, a few of which are a pixel there.
TEST(WordSampler, ComposedMapsPlaceAPointWithinAPixelDownToTheDeepestZoom) {
    for (const DeepTable& t : DeepTables()) {
        SCOPED_TRACE(t.Name);
        EXPECT_LT(WorstPlacement(t, FinestPixelShare), 1.0 / 256);
        EXPECT_LT(WorstPlacement(t, FinestPixelShare / 100), 0.5);
    }
    EXPECT_GT(WorstPlacement(DeepTables().front(), FinestPixelShare / 1000), 1.0);
}

// A chaos game started far from the attractor, once it has taken SettlingSteps ordinary steps,
// draws its samples within a sixteenth of a pixel of where a settled one, taking the same
// draws, draws them (at 10^6 times: 61 steps for the leaf, 29 for the dragon, whose samples
// come within a 63rd, 144 for the spiral).
TEST(WordSampler, AfterItsSettlingStepsAFreshChaosGamesSamplesLandAsASettledOnes) {
    for (const DeepTable& t : DeepTables()) {
        SCOPED_TRACE(t.Name);
        EngineState fresh = DeepPicture(t, 1e6, Width, Height);
        fresh.CurX = 50;
        fresh.CurY = -40;
        const ViewWords words = FindViewWords(SearchOf(fresh, Width, Height));
        ASSERT_TRUE(words.Usable());
        const int steps = SettlingSteps(words, {fresh.CurX, fresh.CurY});
        EXPECT_GT(steps, 0);
        EXPECT_LT(steps, 1000);

        EngineState settled = fresh;
        settled.CurX = PointOf(t).X;
        settled.CurY = PointOf(t).Y;
        for (EngineState* e : {&fresh, &settled})
            for (int k = 0; k < steps; ++k) {
                SelectRow(*e, UniformDraw(e->Generator));
                StepPoint(*e, e->CurX, e->CurY);
            }
        const DrawBounds bounds(fresh.Table);
        const ComparingSelector selector(bounds);
        const WordPicker picker = PickerOf(words);
        WordPath a{.X = fresh.CurX, .Y = fresh.CurY, .Generator = fresh.Generator};
        WordPath b{.X = settled.CurX, .Y = settled.CurY, .Generator = settled.Generator};
        double worst = 0;
        for (int k = 0; k < 10000; ++k) {
            const WordSample p =
                SampleByWord<false>(a, fresh.Table, selector, {}, fresh.OverflowLimit, picker);
            const WordSample q =
                SampleByWord<false>(b, fresh.Table, selector, {}, fresh.OverflowLimit, picker);
            worst = std::max(
                {worst, std::fabs(p.X - q.X) * fresh.Scale, std::fabs(p.Y - q.Y) * fresh.Scale});
        }
        EXPECT_LE(worst, 1.0 / 16);
    }
}
