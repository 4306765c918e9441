#include "qt/QtColorDialogs.h"
#include "qt/QtLook.h"
#include "qt/QtTimerHost.h"
#include "qt/QtWindow.h"
#include "toolkit/Clock.h"
#include "toolkit/Dispatch.h"
#include "toolkit/Platform.h"
#include "ui/App.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The process clock counts from here, before anything else has taken time.
    tk::SystemClock clock;
    QApplication application(argc, argv);
    qtb::ApplyLook(application);
    qtb::InstallExceptionDisplay();

    // Whatever escapes the start-up or the message loop is shown like any handler's
    // exception, and the program still ends normally.
    tk::Dispatch([&] {
        qtb::QtTimerHost timers;
        qtb::QtColorDialogs dialogs;
        tk::Platform platform{clock, timers, dialogs};
        App app(platform);

        qtb::MainWindow window(app.Form.Window);
        dialogs.SetParent(&window);
        app.Form.Window.Show();
        window.show();
        QApplication::exec();
    });
    return 0;
}
