#include "variation/Continuous.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void Button_povtorClick(App&) {}
void ContinuousStep(App&) {}
void BitBtn_sled_trueClick(App&) {}
void BitBtn_sled_falseClick(App&) {}
