// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtColorDialogs.h"
#include "qt/QtLook.h"
#include "qt/QtTimerHost.h"
#include "qt/WhenModalOpens.h"
#include "toolkit/Dispatch.h"

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

TEST(QtTimerHost, AnEnabledTimerTicksThroughTheEventLoop) {
    qtb::QtTimerHost host;
    tk::Timer timer(host);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(1);
    const QTimer* qt_timer = host.QtTimerOf(timer);
    ASSERT_NE(qt_timer, nullptr);
    EXPECT_FALSE(qt_timer->isActive()) << "a timer starts disabled";

    timer.SetEnabled(true);
    EXPECT_TRUE(qt_timer->isActive());
    EXPECT_EQ(qt_timer->interval(), 1);
    EXPECT_EQ(qt_timer->timerType(), Qt::PreciseTimer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 2; }, 5000));

    timer.SetInterval(250);
    EXPECT_EQ(qt_timer->interval(), 250);
    timer.SetEnabled(false);
    EXPECT_FALSE(qt_timer->isActive());
}

TEST(QtTimerHost, IntervalZeroDoesNotRun) {
    qtb::QtTimerHost host;
    tk::Timer timer(host);
    timer.SetInterval(0);
    timer.SetEnabled(true);
    EXPECT_FALSE(host.QtTimerOf(timer)->isActive());
}

TEST(QtTimerHost, ForgetsATimerThatIsDestroyed) {
    qtb::QtTimerHost host;
    auto timer = std::make_unique<tk::Timer>(host);
    timer->SetEnabled(true);
    EXPECT_EQ(host.TimerCount(), 1u);
    timer.reset();
    EXPECT_EQ(host.TimerCount(), 0u);
}

TEST(QtColorDialogs, ReturnsTheConfirmedColourAndTimersTickMeanwhile) {
    qtb::QtTimerHost host;
    tk::Timer timer(host);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(true);

    QObject owner;
    QColor offered;
    WhenModalOpens<QColorDialog>(owner, [&](QColorDialog& dialog) {
        offered = dialog.currentColor();
        EXPECT_TRUE(dialog.testOption(QColorDialog::DontUseNativeDialog));
        // Closed only once the program's timer has ticked inside the dialog's loop.
        auto* wait = new QTimer(&dialog);
        QColorDialog* open = &dialog;
        QObject::connect(wait, &QTimer::timeout, open, [open, &ticks] {
            if (ticks > 0) {
                open->setCurrentColor(QColor(255, 0, 0));
                open->accept();
            }
        });
        wait->start(1);
    });
    qtb::QtColorDialogs dialogs;
    ticks = 0;
    EXPECT_EQ(dialogs.RunColorDialog(tk::Green), tk::Red);
    EXPECT_EQ(offered, QColor(0, 128, 0));
    EXPECT_GT(ticks, 0);
}

TEST(QtColorDialogs, CancelGivesNothing) {
    QObject owner;
    WhenModalOpens<QColorDialog>(owner, [](QColorDialog& dialog) {
        dialog.setCurrentColor(QColor(255, 0, 0));
        dialog.reject();
    });
    qtb::QtColorDialogs dialogs;
    EXPECT_EQ(dialogs.RunColorDialog(tk::Green), std::nullopt);
}

TEST(QtExceptionDisplay, ShowsTheMessageInAMessageBox) {
    qtb::InstallExceptionDisplay();
    QObject owner;
    QString shown;
    WhenModalOpens<QMessageBox>(owner, [&](QMessageBox& box) {
        shown = box.text();
        box.accept();
    });
    const int before = tk::ExceptionsShown();
    tk::Dispatch([] { throw std::overflow_error("Floating point overflow."); });
    tk::SetExceptionDisplay(nullptr);
    EXPECT_EQ(tk::ExceptionsShown(), before + 1);
    EXPECT_EQ(shown, QStringLiteral("Floating point overflow."));
}

} // namespace
