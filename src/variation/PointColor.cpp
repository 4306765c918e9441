#include "variation/PointColor.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void Button_ColorClick(App&) {}
void ColorDialog1Close(App&) {}
void DrawSwatch(App&) {}
