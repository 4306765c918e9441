#include "editing/Commit.h"

#include "editing/NumberText.h"
#include "editing/RowControls.h"
#include "engine/Truncate.h"
#include "strip/Strip.h"
#include "ui/App.h"
#include "ui/Layout.h"

namespace {

// The smallest distance, per row, that a clamped threshold keeps from its upper and from its
// lower neighbour before it settles for the midpoint between them. Row 1's lower neighbour is
// the constant 0.
struct GapLimits {
    double Up;
    double Low;
};

GapLimits GapLimitsOf(int row) {
    if (row == 1)
        return {.Up = 0.002, .Low = 0.001};
    if (row == 4)
        return {.Up = 0.0021, .Low = 0.0021};
    return {.Up = 0.0021, .Low = 0.002};
}

// How far, in thousandths, a committed coefficient may lie from zero and still move its spin.
// The bounds do not follow the spins' ranges everywhere: e of rows 2 to 10 stops at 1000 and d
// of rows 3 to 10 at 1000 although their spins reach 2000, and f of rows 3 to 10 goes up to
// 2000 although its spin ends at 1000 and takes such a position as its end.
int SpinBound(FieldKind kind, int row) {
    switch (kind) {
    case FieldKind::E:
        return row == 1 ? 2000 : 1000;
    case FieldKind::F:
        return 2000;
    default:
        return 1000;
    }
}

// The field's value in thousandths, as its spin shows it. Values far beyond any range
// saturate instead of overflowing.
int Thousandths(double value) {
    return TruncateToInt32(value * 1000.0);
}

void CommitCoefficient(App& app, FieldId id) {
    const std::string& text = app.Form.Edit(id).Text();
    double& stored = FieldValue(app.Engine, id);
    stored = ParseFieldText(text, stored);
    const int q = Thousandths(ParseFieldText(text, stored));
    const int bound = SpinBound(KindOfField(id), RowOfField(id));
    if (q >= -bound && q <= bound)
        app.Form.UpDown(id).SetPosition(q);
}

// Keeps the threshold of row 1..9 inside its neighbours and moves RowCount by one at the top
// end. The comparisons are written as "not (x > y)" on purpose: equality counts as a collision.
void CommitThreshold(App& app, int row) {
    EngineState& engine = app.Engine;
    const FieldId id = ThresholdField(row);
    tk::Edit& edit = app.Form.Edit(id);
    double& p = Row(engine, row).Threshold;
    const double pl = row == 1 ? 0.0 : Row(engine, row - 1).Threshold;
    const double pu = Row(engine, row + 1).Threshold;
    const GapLimits gap = GapLimitsOf(row);
    // A text the user is still typing is committed keystroke by keystroke; rewriting it
    // with the clamped value of a first "0" would throw the rest of the typing away. Such a
    // field shows the stored value when the user leaves it.
    const bool typing = edit.Typing();
    const auto rewrite = [&] {
        if (!typing)
            edit.SetText(FormatFieldValue(p));
    };

    p = ParseFieldText(edit.Text(), p);

    if (!(pu > p)) {
        if (pu >= 1 && engine.RowCount == row + 1) {
            // Reaching the last active row's 1 closes the table one row earlier. The typed text
            // stays until the field loses the focus.
            p = 1;
            engine.RowCount = row;
            ShowRow(app, row + 1, false);
        } else if (engine.RowCount <= row) {
            p = 1;
        } else {
            p = pu - pl > gap.Up ? pu - 0.001 : (pu + pl) * 0.5;
            // Queues this field again; that second commit finds the value in place.
            rewrite();
        }
    }
    if (!(p > pl)) {
        p = pu - pl > gap.Low ? pl + 0.001 : (pu + pl) * 0.5;
        rewrite();
    }

    if (p < 1 && engine.RowCount == row) {
        engine.RowCount = row + 1;
        // The layout first, so that the window is already tall enough when the row appears.
        FormResize(app);
        ShowRow(app, row + 1, true);
    }

    // Read from the text again: a text left as typed ("2") puts the spins at their end.
    const int q = Thousandths(ParseFieldText(edit.Text(), p));
    app.Form.UpDown(id).SetPosition(q);
    app.Form.FineUpDown(row).SetPosition(q);

    StripRedraw(app);
}

} // namespace

void CommitField(App& app, FieldId id) {
    if (!IsField(id))
        return;
    if (!IsThresholdField(id)) {
        CommitCoefficient(app, id);
        return;
    }
    const int row = RowOfField(id);
    // Row 10's threshold closes the table and is always 1.
    if (row < MaxRows)
        CommitThreshold(app, row);
}
