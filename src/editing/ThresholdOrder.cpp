// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/ThresholdOrder.h"

#include "editing/ThresholdCommit.h"
#include "engine/NumberText.h"

ThresholdOrder OrderThresholdWrites(TransformTable table, int row_count,
                                    const ThresholdTexts& texts, int first_unwritten) {
    std::array<bool, MaxRows - 1> written{};
    ThresholdOrder order;
    const int rows = std::min(first_unwritten - 1, MaxRows - 1);
    bool progress = true;
    while (progress && order.Count < rows) {
        progress = false;
        for (int row = 1; row <= rows; ++row) {
            if (written[std::size_t(row - 1)])
                continue;
            const std::string& text = texts[std::size_t(row - 1)];
            // A text the field refuses commits the value already stored, as a value shown in
            // exponent form does once its writer has stored it.
            const double wanted = ParseFieldText(text, table[std::size_t(row - 1)].Threshold);
            const ThresholdCommit commit = CommitThreshold(table, row_count, row, text, false);
            if (commit.Threshold != wanted || commit.Rewrite)
                continue;
            table[std::size_t(row - 1)].Threshold = commit.Threshold;
            row_count = commit.RowCount;
            written[std::size_t(row - 1)] = true;
            order.Rows[std::size_t(order.Count++)] = row;
            progress = true;
        }
    }
    for (int row = 1; row <= rows; ++row)
        if (!written[std::size_t(row - 1)])
            order.Rows[std::size_t(order.Count++)] = row;
    return order;
}
