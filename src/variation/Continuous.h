#pragma once

struct App;

void Button_povtorClick(App& app);
void ContinuousStep(App& app);
void BitBtn_sled_trueClick(App& app);
void BitBtn_sled_falseClick(App& app);
