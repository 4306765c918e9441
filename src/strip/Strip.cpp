#include "strip/Strip.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void StripInit(App&) {}
void StripRedraw(App&) {}
void PaintBox2_DiapMouseDown(App&, tk::MouseButton, int, int) {}
void PaintBox2_DiapMouseMove(App&, int, int) {}
void PaintBox2_DiapMouseUp(App&, tk::MouseButton, int, int) {}
