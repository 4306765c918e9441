// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"

void FormCreate(App& app) {
    app.SwatchBitmap.SetHeight(12);
    app.SwatchBitmap.SetWidth(12);
    DrawSwatch(app);

    app.Form.Window.SetHeight(375);

    // Each new text raises the field's change event, so all 70 ids queue up and the first
    // ticks of Timer2 commit them; the hidden rows get their texts too.
    for (FieldId id = 1; id <= FieldCount; ++id)
        app.Form.Edit(id).SetText(FormatFieldValue(FieldValue(app.Engine, id)));
}
