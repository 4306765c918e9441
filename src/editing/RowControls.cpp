#include "editing/RowControls.h"

#include "ui/App.h"

#include <cassert>

void ShowRow(App& app, int row, bool visible) {
    assert(row >= 1 && row <= MaxRows);
    Form1& form = app.Form;
    const FieldId threshold = ThresholdField(row);
    form.Edit(threshold).SetVisible(visible);
    if (row < MaxRows) {
        form.UpDown(threshold).SetVisible(visible);
        form.FineUpDown(row).SetVisible(visible);
    }
    for (FieldId id = threshold + 1; id < threshold + 7; ++id) {
        form.Edit(id).SetVisible(visible);
        form.UpDown(id).SetVisible(visible);
        form.LetterLabel(id).SetVisible(visible);
    }
}
