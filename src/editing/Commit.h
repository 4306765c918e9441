#pragma once

#include "engine/FieldId.h"

struct App;

// Brings field `id` from its text into the table and keeps the controls in step.
void CommitField(App& app, FieldId id);
