// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtSliderDialogs.h"
#include "qt/QtTimerHost.h"
#include "qt/WhenModalOpens.h"
#include "toolkit/SliderDialog.h"
#include "toolkit/Timer.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A dialog of two sliders as the tone dialog has them, and what it told the program.
struct SliderDialogMirror : testing::Test {
    qtb::QtSliderDialogs host;
    tk::SliderDialog dialog{host};
    std::vector<std::vector<double>> changes;
    QObject owner;

    void SetUp() override {
        dialog.SetTitle("Тон");
        dialog.SetButtonCaptions("ОК", "Отмена");
        dialog.AddSlider(
            {.Caption = "Яркость", .Min = 0.1, .Max = 50, .Step = 0.1, .Decimals = 1, .Value = 4});
        dialog.AddSlider(
            {.Caption = "Сочность", .Min = 0, .Max = 1, .Step = 0.01, .Decimals = 2, .Value = 1});
        dialog.OnChange = [this] { changes.push_back({dialog.Value(0), dialog.Value(1)}); };
    }

    static std::vector<QSlider*> Sliders(QDialog& window) {
        const QList<QSlider*> sliders = window.findChildren<QSlider*>();
        return {sliders.begin(), sliders.end()};
    }
    // The texts of the window's labels, in the order they were made: a caption and a value for
    // each slider.
    static QStringList Labels(QDialog& window) {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
};

// The keys a user has: arrows a step, PageUp ten, Tab to the next slider, Enter to confirm.
// Every move reaches the program at once and shows its number with a decimal comma.
TEST_F(SliderDialogMirror, ShowsTheSlidersWithTheirNumbersAndTakesEveryKeyAtOnce) {
    QString title;
    QStringList labels_at_first, labels_after;
    QStringList buttons;
    std::vector<QString> names;
    WhenModalOpens<QDialog>(owner, [&](QDialog& window) {
        title = window.windowTitle();
        labels_at_first = Labels(window);
        for (const QPushButton* button : window.findChildren<QPushButton*>())
            buttons << button->text();
        const std::vector<QSlider*> sliders = Sliders(window);
        ASSERT_EQ(sliders.size(), 2u);
        for (QSlider* slider : sliders)
            names.push_back(slider->accessibleName());
        EXPECT_EQ(window.focusWidget(), sliders[0]);
        EXPECT_EQ(sliders[0]->maximum(), 499);
        EXPECT_EQ(sliders[0]->value(), 39);
        QTest::keyClick(sliders[0], Qt::Key_Right);
        QTest::keyClick(sliders[0], Qt::Key_PageUp);
        QTest::keyClick(sliders[0], Qt::Key_Tab);
        EXPECT_EQ(window.focusWidget(), sliders[1]);
        QTest::keyClick(sliders[1], Qt::Key_Left);
        labels_after = Labels(window);
        QTest::keyClick(sliders[1], Qt::Key_Return);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(title, QStringLiteral(u"Тон"));
    EXPECT_EQ(names,
              (std::vector<QString>{QStringLiteral(u"Яркость"), QStringLiteral(u"Сочность")}));
    EXPECT_EQ(labels_at_first, (QStringList{QStringLiteral(u"Яркость"), QStringLiteral(u"4,0"),
                                            QStringLiteral(u"Сочность"), QStringLiteral(u"1,00")}));
    EXPECT_EQ(labels_after, (QStringList{QStringLiteral(u"Яркость"), QStringLiteral(u"5,1"),
                                         QStringLiteral(u"Сочность"), QStringLiteral(u"0,99")}));
    EXPECT_TRUE(buttons.contains(QStringLiteral(u"ОК")));
    EXPECT_TRUE(buttons.contains(QStringLiteral(u"Отмена")));
    const std::vector<std::vector<double>> told = {{4.1, 1}, {5.1, 1}, {5.1, 0.99}};
    EXPECT_EQ(changes, told);
    EXPECT_EQ(dialog.Value(0), 5.1);
}

// Esc takes every move back, and the program hears of it once; the program's timers tick
// while the dialog is open.
TEST_F(SliderDialogMirror, EscPutsTheValuesBackAndTimersTickMeanwhile) {
    qtb::QtTimerHost timers;
    tk::Timer timer(timers);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    WhenModalOpens<QDialog>(owner, [&](QDialog& window) {
        QSlider* slider = Sliders(window).front();
        QTest::keyClick(slider, Qt::Key_End);
        auto* wait = new QTimer(&window);
        QObject::connect(wait, &QTimer::timeout, slider, [slider, &ticks] {
            if (ticks > 0)
                QTest::keyClick(slider, Qt::Key_Escape);
        });
        wait->start(1);
    });
    ticks = 0;
    EXPECT_FALSE(dialog.Execute());
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(changes, (std::vector<std::vector<double>>{{50, 1}, {4, 1}}));
    EXPECT_EQ(dialog.Value(0), 4);
}

// Assistive technology finds each slider by its caption and reads and sets its value in the
// slider's own units, not as a step number; a value set goes to the nearest step.
TEST_F(SliderDialogMirror, AssistiveTechnologyReadsAndSetsTheValueInItsUnits) {
    QString name, value_text, label_after;
    QAccessible::Role role = QAccessible::NoRole;
    double current = 0, least = 0, most = 0, step = 0;
    int position_after = 0;
    WhenModalOpens<QDialog>(owner, [&](QDialog& window) {
        QSlider* slider = Sliders(window).front();
        QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(slider);
        ASSERT_NE(shown, nullptr);
        role = shown->role();
        name = shown->text(QAccessible::Name);
        QAccessibleValueInterface* value = shown->valueInterface();
        ASSERT_NE(value, nullptr);
        current = value->currentValue().toDouble();
        least = value->minimumValue().toDouble();
        most = value->maximumValue().toDouble();
        step = value->minimumStepSize().toDouble();
        value->setCurrentValue(12.34);
        value_text = shown->text(QAccessible::Value);
        position_after = slider->value();
        label_after = Labels(window)[1];
        window.accept();
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(role, QAccessible::Slider);
    EXPECT_EQ(name, QStringLiteral(u"Яркость"));
    EXPECT_EQ(current, 4);
    EXPECT_EQ(least, 0.1);
    EXPECT_EQ(most, 50);
    EXPECT_EQ(step, 0.1);
    EXPECT_EQ(dialog.Value(0), 12.3);
    EXPECT_EQ(position_after, 122);
    EXPECT_EQ(value_text, QStringLiteral(u"12,3"));
    EXPECT_EQ(label_after, QStringLiteral(u"12,3"));
    EXPECT_EQ(changes, (std::vector<std::vector<double>>{{12.3, 1}}));
}

} // namespace
