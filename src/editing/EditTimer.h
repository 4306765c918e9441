#pragma once

#include "engine/FieldId.h"

struct App;

// Change and focus-loss events of the 70 fields, and the timer that commits them in batches.
void EditChange(App& app, FieldId id);
void EditExit(App& app, FieldId id);
void Timer2Timer(App& app);
void DrainEditQueue(App& app);
