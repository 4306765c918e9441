#include "editing/SpinClicks.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void UpDownClick(App&, FieldId) {}
void FineUpDownClick(App&, int) {}
