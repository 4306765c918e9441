#pragma once

struct App;

void Button_ColorClick(App& app);
void ColorDialog1Close(App& app);
void DrawSwatch(App& app);
