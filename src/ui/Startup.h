#pragma once

struct App;

// Builds the controls of Form1 with their design geometry, texts and handlers.
void CreateForm1(App& app);
void FormCreate(App& app);
void Timer1Timer(App& app);
void HideHelp(App& app);
