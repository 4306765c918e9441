#pragma once

#include <cstdint>

struct App;

// Develops one picture, ChunkSize points per tick of Timer3.
void StartRender(App& app);
void Button1_StartClick(App& app);
void Timer3Timer(App& app);
void FinishRender(App& app);
void MeasureChunkSize(App& app, std::int64_t since);
