#include "editing/EditQueue.h"

// Placeholder until the edit queue is written.
void EditQueue::Append(FieldId id) {
    if (Length_ < Capacity)
        Ids_[std::size_t(Length_++)] = id;
}

FieldId EditQueue::PopFront() {
    const FieldId head = Ids_[0];
    for (int i = 1; i < Length_; ++i)
        Ids_[std::size_t(i - 1)] = Ids_[std::size_t(i)];
    --Length_;
    return head;
}
