#pragma once

#include "engine/FieldId.h"

struct App;

// Clicks of the spin beside field `id`, and of the fine threshold spin of row 1..9.
void UpDownClick(App& app, FieldId id);
void FineUpDownClick(App& app, int row);
