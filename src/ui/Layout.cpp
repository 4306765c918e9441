#include "ui/Layout.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void FormResize(App&) {}
