#include "variation/Variation.h"

#include "editing/NumberText.h"
#include "engine/FieldId.h"
#include "engine/Random.h"
#include "engine/Truncate.h"
#include "toolkit/Color.h"
#include "ui/App.h"
#include "variation/PointColor.h"

namespace {

constexpr double CoefficientBound = 1.0; // a, b, c, d
constexpr double OffsetBound = 2.0;      // e, f
constexpr double Step = 0.01;

double BoundOf(FieldKind kind) {
    return kind == FieldKind::E || kind == FieldKind::F ? OffsetBound : CoefficientBound;
}

void WriteField(App& app, FieldId id, std::string text) {
    app.Form.Edit(id).SetText(std::move(text));
}

// One value of the active rows moves by 0.01. The threshold of row 10 is never chosen: it is
// read-only and must stay 1.
void VarySlightly(App& app) {
    EngineState& engine = app.Engine;
    const bool up = NextRandom(engine) % 2 == 1;
    const int r = NextRandom(engine);
    FieldId k = 0;
    if (engine.RowCount == MaxRows) {
        k = r % (FieldCount - 1) + 1;
        if (k >= ThresholdField(MaxRows))
            ++k;
    } else {
        k = r % (7 * engine.RowCount) + 1;
    }

    const int row = RowOfField(k);
    const FieldKind kind = KindOfField(k);
    if (kind == FieldKind::Threshold) {
        // Row 10 never gets here, so the next row always exists.
        const double next = Row(engine, row + 1).Threshold;
        const double previous = row == 1 ? 0.0 : Row(engine, row - 1).Threshold;
        WriteField(app, k, StepThreshold(next, previous, Row(engine, row).Threshold, up));
    } else {
        WriteField(app, k, StepCoefficient(BoundOf(kind), FieldValue(engine, k), up));
    }
}

void WriteRandomCoefficients(App& app, int row) {
    for (FieldKind kind :
         {FieldKind::A, FieldKind::B, FieldKind::E, FieldKind::C, FieldKind::D, FieldKind::F})
        WriteField(app, FieldOf(row, kind), RandomCoefficient(app.Engine, BoundOf(kind)));
}

// Every coefficient of the active rows, and each threshold between two active rows, drawn
// afresh. A threshold is drawn just before the coefficients of the row above it, which fixes
// the order of draws. The last active threshold stays where it is (normally 1).
void VaryAllCoefficients(App& app) {
    const EngineState& engine = app.Engine;
    WriteRandomCoefficients(app, 1);
    for (int row = 2; row <= engine.RowCount; ++row) {
        const double upper = Row(engine, row).Threshold;
        const double lower = row == 2 ? 0.0 : Row(engine, row - 2).Threshold;
        WriteField(app, ThresholdField(row - 1), RandomThreshold(app.Engine, upper, lower));
        WriteRandomCoefficients(app, row);
    }
}

} // namespace

void Button_variantClick(App& app) {
    RandomPointColor(app);
    if (app.Form.RadioButton1.Checked())
        VarySlightly(app);
    else if (app.Form.RadioButton2.Checked())
        VaryAllCoefficients(app);
}

void RandomPointColor(App& app) {
    // A point in the colour of the drawing area's background would be invisible.
    tk::Color c = 0;
    do {
        c = tk::Color(NextRandom(app.Engine)) & 0xFFFFFFu;
    } while (c == tk::SystemColor::ButtonFace);
    // The dialog gets the colour first, so that the colour check on the edit timer's tick
    // finds the two equal and leaves them alone.
    app.Form.ColorDialog1.SetColor(c);
    ColorDialog1Close(app);
}

std::string StepThreshold(double next, double previous, double current, bool up) {
    // The last threshold of the table is 1 and can only go down.
    if (current == 1.0)
        up = false;
    double v = 0.0;
    // The two directions test their gaps differently (more than 0.01 going down, at least
    // 0.0099 going up), and a next threshold of 1 always leaves room for a full step up.
    if (!up)
        v = current - previous > Step ? current - Step : (current + previous) / 2;
    else
        v = next == 1.0 || next - current >= 0.0099 ? current + Step : (current + next) / 2;
    if (v > 1.0)
        v = 1.0;
    return FormatFieldValue(v);
}

std::string StepCoefficient(double bound, double value, bool up) {
    // A value at or beyond either end of its range is first pulled to that end and then
    // stepped inwards, so it always comes back inside.
    if (value <= Step - bound) {
        value = -bound;
        up = true;
    }
    if (value >= bound - Step) {
        value = bound;
        up = false;
    }
    return FormatFieldValue(up ? value + Step : value - Step);
}

std::string RandomThreshold(EngineState& engine, double upper, double lower) {
    // Truncated, not rounded: (1.0 - 0.8) * 100 is just below 20 and gives 19 values.
    int n = TruncateToInt32((upper - lower) * 100);
    if (n < 1)
        n = 1;
    const int k = NextRandom(engine) % n;
    return FormatFieldValue(lower + (upper - lower) * k / n);
}

std::string RandomCoefficient(EngineState& engine, double bound) {
    const int n = TruncateToInt32(200 * bound + 1);
    const int k = NextRandom(engine) % n;
    return FormatFieldValue(Step * k - bound);
}
