// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "engine/Look.h"
#include "toolkit/Color.h"

#include <cstdint>
#include <optional>
#include <vector>

// What one step of the history restores: the table, the two settings that shape a picture
// besides it, and the look of the next pictures. The random generator is left out on purpose:
// going back changes what will be drawn, never how the next variation is drawn.
struct TableSnapshot {
    TransformTable Table;
    int RowCount = 0;
    tk::Color PointColor = 0;
    int PointCount = 0;
    ::Look Look;

    bool operator==(const TableSnapshot&) const = default;
};

TableSnapshot SnapshotOf(const EngineState& engine, const Look& look);
// Whether two states hold the same table, count and colour, whatever their looks.
bool SameTable(const TableSnapshot& a, const TableSnapshot& b);

// The undo history as a line of states with a cursor on the one now shown: undo moves the
// cursor back, redo forward, and a new state after an undo drops the states ahead. The
// states live in a ring allocated once, so a continuous run that records a step per picture
// allocates nothing; past Capacity steps the oldest state is forgotten. The ring fills slot
// by slot: memory nobody has written yet costs the start-up nothing, while writing all of it
// up front would cost a page fault for every 4 KiB of it.
class History {
public:
    static constexpr int Capacity = 1000; // steps; the ring holds one state more

    History();

    // Forgets every step: `now` is the only state.
    void Reset(const TableSnapshot& now);
    // `now` after a change. Nothing is recorded when it equals the state at the cursor. A
    // nonzero `merge_key` equal to the previous record's merges the two into one step (a
    // typing burst in one field, a strip drag), as long as nothing was undone in between.
    void Record(const TableSnapshot& now, std::uint32_t merge_key = 0);
    // The state at the cursor becomes `now` without a new step: what the commit rules made of
    // a restored state is the state of that step from now on.
    void Adopt(const TableSnapshot& now);
    // The next record starts a new step even under the same key.
    void EndMerge() { LastKey_ = 0; }

    // The state to restore, or nothing when there is no step to go.
    std::optional<TableSnapshot> Undo();
    std::optional<TableSnapshot> Redo();

    bool CanUndo() const { return Cursor_ > 0; }
    bool CanRedo() const { return Cursor_ + 1 < Length_; }
    int UndoSteps() const { return Cursor_; }
    int RedoSteps() const { return Length_ - 1 - Cursor_; }
    const TableSnapshot& Current() const { return At(Cursor_); }

private:
    TableSnapshot& At(int index) { return States_[std::size_t((Oldest_ + index) % Slots)]; }
    const TableSnapshot& At(int index) const {
        return States_[std::size_t((Oldest_ + index) % Slots)];
    }

    // Writes the state `index` steps from the oldest, taking the ring's next unused slot if
    // that is where it falls.
    void Put(int index, const TableSnapshot& state);

    static constexpr int Slots = Capacity + 1;
    std::vector<TableSnapshot> States_; // room for Slots states, reserved once
    int Oldest_ = 0;                    // the slot of the oldest state kept
    int Length_ = 1;                    // states kept, the oldest first
    int Cursor_ = 0;                    // the state now shown, counted from the oldest
    std::uint32_t LastKey_ = 0;
};
