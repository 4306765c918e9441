#pragma once

struct App;

// Continuous mode: picture after picture, each started with a random variation. A small state
// machine of the engine flags ContinuousOn, ContinuousRunning, KeepTrace and CommitPending,
// driven by the edit timer (ContinuousStep) and the renderer's ticks.
void Button_povtorClick(App& app);
// Called by the edit timer's tick whenever no picture is being developed.
void ContinuousStep(App& app);
void BitBtn_sled_trueClick(App& app);
void BitBtn_sled_falseClick(App& app);

// Gives the two trace buttons their glyphs; called once while the form is created.
void InitTraceButtons(App& app);

// Button_povtor is narrowed during a run to leave room for the trace button beside it.
constexpr int PovtorIdleWidth = 125;
constexpr int PovtorRunWidth = 107;
