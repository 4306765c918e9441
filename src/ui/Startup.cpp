#include "ui/Startup.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void CreateForm1(App&) {}
void FormCreate(App&) {}
void Timer1Timer(App&) {}
void HideHelp(App&) {}
