#include "editing/SpinClicks.h"

#include "editing/NumberText.h"
#include "ui/App.h"

namespace {

// A spin writes its value into the table at once; the new text then queues the field, and
// its commit applies the row rules and brings both spins of a threshold back in step.
void StepField(App& app, FieldId id, const tk::UpDown& spin) {
    const double value = spin.Position() * 0.001;
    FieldValue(app.Engine, id) = value;
    app.Form.Edit(id).SetText(FormatFieldValue(value));
}

} // namespace

void UpDownClick(App& app, FieldId id) {
    // Row 10's threshold is fixed at 1: its spin does nothing.
    if (!IsField(id) || id == ThresholdField(MaxRows))
        return;
    StepField(app, id, app.Form.UpDown(id));
}

void FineUpDownClick(App& app, int row) {
    if (row < 1 || row >= MaxRows)
        return;
    StepField(app, ThresholdField(row), app.Form.FineUpDown(row));
}
