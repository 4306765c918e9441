#pragma once

struct App;

// The number of points of a picture: the field Edit_Point takes any count 1..100000000, the
// spin UpDown_Point walks a scale of 316 positions in steps of 1, 2 and 5 units per decade.
void UpDown_PointClick(App& app);
void Edit_PointChange(App& app);

constexpr int MinPointCount = 1;
constexpr int MaxPointCount = 100000000;
constexpr int PointScaleMax = 315; // the last spin position

// The count a spin position stands for. Positions 45..49 have no count of their own; each
// stands for the count of the position a spin step moves on to (see UpDown_PointClick).
int CountOfPosition(int position);
// The position at or below a count of 1..100000000.
int PositionOfCount(int count);
