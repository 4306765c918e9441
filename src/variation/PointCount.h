#pragma once

struct App;

void UpDown_PointClick(App& app);
void Edit_PointChange(App& app);
