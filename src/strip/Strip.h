#pragma once

#include "toolkit/PaintBox.h"

struct App;

void StripInit(App& app);
void StripRedraw(App& app);
void PaintBox2_DiapMouseDown(App& app, tk::MouseButton button, int x, int y);
void PaintBox2_DiapMouseMove(App& app, int x, int y);
void PaintBox2_DiapMouseUp(App& app, tk::MouseButton button, int x, int y);
