#include "variation/PointCount.h"

#include "ui/App.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct ScaleSegment {
    int FirstPosition;
    int FirstCount;
    int Step;
};

// From 100 upward every decade has 10 steps of a tenth of its first count, 15 of twice that
// and 10 of five times that. Below 100 the pattern is cut short, which leaves positions
// 45..49 without a count.
constexpr ScaleSegment Scale[] = {
    {0, 0, 1},
    {20, 20, 2},
    {35, 50, 5},
    {50, 100, 10},
    {60, 200, 20},
    {75, 500, 50},
    {85, 1000, 100},
    {95, 2000, 200},
    {110, 5000, 500},
    {120, 10000, 1000},
    {130, 20000, 2000},
    {145, 50000, 5000},
    {155, 100000, 10000},
    {165, 200000, 20000},
    {180, 500000, 50000},
    {190, 1000000, 100000},
    {200, 2000000, 200000},
    {215, 5000000, 500000},
    {225, 10000000, 1000000},
};

constexpr int GapFirst = 45;
constexpr int GapLast = 49;
constexpr int BelowGap = 44; // 95 points
constexpr int AboveGap = 50; // 100 points

// The spin moves one position per click and only reports where it landed. Landing on the
// lower half of the gap means it came up from 44, so it goes on to 50; landing on the upper
// half means it came down from 50, so it goes on to 44. Either way one click steps
// between 95 and 100 points, as everywhere else on the scale.
int PastGap(int position) {
    if (position < GapFirst || position > GapLast)
        return position;
    return position <= (GapFirst + GapLast) / 2 ? AboveGap : BelowGap;
}

// A decimal integer with an optional sign that fits 32 bits, nothing else: no blanks, no
// other notations.
std::optional<int> ParsePointCount(std::string_view text) {
    // from_chars takes a leading '-' but not a '+'; a '+' must not hide a second sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

int CountOfPosition(int position) {
    assert(position >= 0 && position <= PointScaleMax);
    position = PastGap(position);
    const ScaleSegment* segment = std::begin(Scale);
    for (const ScaleSegment& s : Scale)
        if (s.FirstPosition <= position)
            segment = &s;
    return segment->FirstCount + (position - segment->FirstPosition) * segment->Step;
}

int PositionOfCount(int count) {
    assert(count >= MinPointCount && count <= MaxPointCount);
    const ScaleSegment* segment = std::begin(Scale);
    for (const ScaleSegment& s : Scale)
        if (s.FirstCount <= count)
            segment = &s;
    return segment->FirstPosition + (count - segment->FirstCount) / segment->Step;
}

void UpDown_PointClick(App& app) {
    tk::UpDown& spin = app.Form.UpDown_Point;
    const int position = PastGap(spin.Position());
    spin.SetPosition(position);
    app.Engine.PointCount = CountOfPosition(position);

    // Position 0 stands for 0 points, which the field's change handling raises to 1. When the
    // field already reads "0" writing it again raises no change, so the handling is run here
    // to keep the count within its limits all the same.
    std::string text = std::to_string(app.Engine.PointCount);
    if (app.Form.Edit_Point.Text() == text)
        Edit_PointChange(app);
    else
        app.Form.Edit_Point.SetText(std::move(text));
}

void Edit_PointChange(App& app) {
    // The text is left as the user typed it, even when the count differs from it (leading
    // zeros, a sign, a value beyond the limits): rewriting a field under the user's cursor
    // would fight the typing.
    const std::optional<int> typed = ParsePointCount(app.Form.Edit_Point.Text());
    if (!typed)
        return;
    const int count = std::clamp(*typed, MinPointCount, MaxPointCount);
    app.Engine.PointCount = count;
    app.Form.CGauge1.SetMaxValue(count);
    app.Form.UpDown_Point.SetPosition(PositionOfCount(count));
}
