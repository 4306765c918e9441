#include "editing/EditTimer.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void EditChange(App&, FieldId) {}
void EditExit(App&, FieldId) {}
void Timer2Timer(App&) {}
void DrainEditQueue(App&) {}
