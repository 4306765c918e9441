// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/History.h"

TableSnapshot SnapshotOf(const EngineState& engine, const Look& look) {
    return {.Table = engine.Table,
            .RowCount = engine.RowCount,
            .PointColor = engine.PointColor,
            .PointCount = engine.PointCount,
            .Look = look};
}

bool SameTable(const TableSnapshot& a, const TableSnapshot& b) {
    TableSnapshot a_in_b = a;
    a_in_b.Look = b.Look;
    return a_in_b == b;
}

History::History() {
    States_.reserve(std::size_t(Slots));
    States_.emplace_back(); // the one state a history always has
}

void History::Put(int index, const TableSnapshot& state) {
    // Until the ring is full the oldest state is slot 0, so a new state falls on the slot
    // just past the used ones, never further.
    const auto slot = std::size_t((Oldest_ + index) % Slots);
    if (slot == States_.size())
        States_.push_back(state);
    else
        States_[slot] = state;
}

void History::Reset(const TableSnapshot& now) {
    Oldest_ = 0;
    Length_ = 1;
    Cursor_ = 0;
    LastKey_ = 0;
    Put(0, now);
}

void History::Record(const TableSnapshot& now, std::uint32_t merge_key) {
    if (now == Current())
        return;
    const bool merge = merge_key != 0 && merge_key == LastKey_ && Cursor_ > 0 && !CanRedo();
    LastKey_ = merge_key;
    if (merge) {
        // A burst that ends where it began leaves no step behind.
        if (now == At(Cursor_ - 1)) {
            --Cursor_;
            Length_ = Cursor_ + 1;
            LastKey_ = 0;
        } else {
            At(Cursor_) = now;
        }
        return;
    }
    Length_ = Cursor_ + 1; // the steps ahead of an undo are dropped
    if (Length_ == Slots) {
        Oldest_ = (Oldest_ + 1) % Slots;
        --Length_;
    }
    Put(Length_, now);
    ++Length_;
    Cursor_ = Length_ - 1;
}

void History::Adopt(const TableSnapshot& now) {
    At(Cursor_) = now;
}

std::optional<TableSnapshot> History::Undo() {
    if (!CanUndo())
        return std::nullopt;
    LastKey_ = 0;
    --Cursor_;
    return Current();
}

std::optional<TableSnapshot> History::Redo() {
    if (!CanRedo())
        return std::nullopt;
    LastKey_ = 0;
    ++Cursor_;
    return Current();
}
