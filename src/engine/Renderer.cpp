#include "engine/Renderer.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void StartRender(App&) {}
void Button1_StartClick(App&) {}
void Timer3Timer(App&) {}
void FinishRender(App&) {}
void MeasureChunkSize(App&, std::int64_t) {}
