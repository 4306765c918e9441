#include "variation/Variation.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void Button_variantClick(App&) {}
