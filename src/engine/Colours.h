// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/EngineState.h"
#include "toolkit/Color.h"

#include <array>

// The colours drawn beside the picture's own: the collage's outlines, which must stand out
// from the points and the background, and the tints of the fields they select.

// Each row's outline colour: taken in order from a set of strong colours that all stand out
// against the drawing area's light background, leaving out those too near the point colour.
std::array<tk::Color, MaxRows> CollageColours(tk::Color point_colour);
// How different two colours look, 0 for the same colour, about 765 for black and white.
double ColourDistance(tk::Color a, tk::Color b);
// The smallest distance every outline colour keeps from the point colour and the background.
constexpr double OutlineColourDistance = 150.0;
// A pale tint of an outline colour, for the background of a field with black text.
tk::Color FieldTint(tk::Color colour);
