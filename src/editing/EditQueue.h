#pragma once

#include "engine/FieldId.h"

#include <array>

// The fields whose text changed and that wait to be committed, first in first out. It never
// holds more than Capacity ids: since a commit reads the field's current text, an id that
// is already waiting covers every later change of that field and is not appended again.
class EditQueue {
public:
    static constexpr int Capacity = 4095;

    int Length() const { return Length_; }
    bool Empty() const { return Length_ == 0; }
    FieldId Front() const { return Ids_[0]; }
    void Append(FieldId id);
    // Removes and returns the head.
    FieldId PopFront();

private:
    std::array<FieldId, Capacity> Ids_{};
    int Length_ = 0;
};
