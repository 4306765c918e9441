// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/NumberText.h"
#include "engine/RowStats.h"
#include "ui/App.h"
#include "ui/Handlers.h"
#include "ui/Hooks.h"
#include "ui/Texts.h"

#include <string>

namespace {

std::string SharePercent(const RowStats& stats) {
    std::string text = FormatRounded(stats.Share * 100, 2);
    text += Texts::TipPercent;
    return text;
}

std::string RowTip(const RowStats& stats) {
    std::string tip(Texts::TipShare);
    tip += SharePercent(stats);
    tip += '\n';
    tip += Texts::TipDeterminant;
    tip += FormatRounded(stats.Determinant, 4);
    tip += '\n';
    tip += Texts::TipStretch;
    tip += FormatRounded(stats.Stretch, 4);
    if (!stats.Contracts()) {
        tip += '\n';
        tip += Texts::TipNotContracting;
    }
    return tip;
}

} // namespace

// Hidden rows keep their last tips; they are written again when a row opens and commits.
void UpdateRowTips(App& app) {
    std::string strip(Texts::TipStripHeading);
    for (int row = 1; row <= app.Engine.RowCount; ++row) {
        const RowStats stats = StatsOfRow(app.Engine.Table, row);
        const std::string tip = RowTip(stats);
        for (FieldId id = ThresholdField(row); id < ThresholdField(row) + 7; ++id)
            app.Form.Edit(id).SetToolTip(tip);
        strip += '\n';
        strip += Texts::TipStripRow;
        strip += std::to_string(row);
        strip += ": ";
        strip += SharePercent(stats);
    }
    app.Form.PaintBox2_Diap.SetToolTip(std::move(strip));
}
