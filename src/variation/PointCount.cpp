#include "variation/PointCount.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void UpDown_PointClick(App&) {}
void Edit_PointChange(App&) {}
