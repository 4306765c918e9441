#pragma once

#include <string>

struct App;
struct EngineState;

// "Изменить": a new random point colour, then either one value of the active rows moved by
// 0.01 (RadioButton1, "Слегка") or every coefficient of the active rows drawn afresh
// (RadioButton2, "Все коэф."). Only field texts are written; the edit queue commits them
// later, so every value computed here comes from the table as it was before the click.
void Button_variantClick(App& app);

// Draws a colour other than the button face and applies it as a confirmed dialog colour.
void RandomPointColor(App& app);

// The field texts of the four value rules. The draws come from the engine's one generator.
std::string StepThreshold(double next, double previous, double current, bool up);
std::string StepCoefficient(double bound, double value, bool up);
std::string RandomThreshold(EngineState& engine, double upper, double lower);
std::string RandomCoefficient(EngineState& engine, double bound);
