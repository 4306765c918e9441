#include "ui/App.h"

#include "strip/Strip.h"
#include "ui/Startup.h"

App::App(tk::Platform& platform, std::optional<std::int64_t> startup_clock)
    : Platform(platform), Form(platform) {
    // Module initialisation: the strip's bitmap first, then the start-up clock that the chunk
    // size is measured from, then the other bitmaps (members, already there).
    StripInit(*this);
    Engine.StartupClock = startup_clock.value_or(Now());
    CreateForm1(*this);
    FormCreate(*this);
}
