// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtLabels.h"
#include "qt/QtPaintBox.h"
#include "qt/QtProgressBar.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

QImage Shown(QWidget& widget) {
    return widget.grab().toImage();
}

TEST(PaintBoxMirror, ShowsTheCanvasPixels) {
    tk::PaintBox box;
    box.SetBounds(8, 8, 20, 10);
    box.Canvas().Fill(tk::SystemColor::ButtonFace);
    box.Canvas().SetPixel(3, 2, tk::Red);
    box.Canvas().SetPixel(19, 9, tk::Blue);
    QWidget parent;
    auto* widget = new qtb::PaintBoxMirror(box, &parent);
    EXPECT_EQ(widget->geometry(), QRect(8, 8, 20, 10));

    const QImage image = Shown(*widget);
    ASSERT_EQ(image.size(), QSize(20, 10));
    EXPECT_EQ(image.pixelColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(19, 9), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(212, 208, 200));

    // A larger box shows the kept picture at the top-left and the new area in the brush.
    box.SetBounds(8, 8, 30, 12);
    const QImage grown = Shown(*widget);
    ASSERT_EQ(grown.size(), QSize(30, 12));
    EXPECT_EQ(grown.pixelColor(3, 2), QColor(255, 0, 0));
    EXPECT_EQ(grown.pixelColor(29, 11), QColor(212, 208, 200));
}

TEST(PaintBoxMirror, ForwardsTheMouseWithToolkitButtons) {
    tk::PaintBox box;
    box.SetBounds(0, 0, 16, 100);
    std::vector<std::string> seen;
    auto name = [](tk::MouseButton b) {
        return b == tk::MouseButton::Left ? "left" : b == tk::MouseButton::Right ? "right" : "mid";
    };
    box.OnMouseDown = [&](tk::MouseButton b, int x, int y) {
        seen.push_back(std::string("down ") + name(b) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    box.OnMouseMove = [&](int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    box.OnMouseUp = [&](tk::MouseButton b, int x, int y) {
        seen.push_back(std::string("up ") + name(b) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    QWidget parent;
    auto* widget = new qtb::PaintBoxMirror(box, &parent);

    QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(5, 40));
    QTest::mouseMove(widget, QPoint(6, 60));
    QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(6, 60));
    QTest::mouseClick(widget, Qt::RightButton, {}, QPoint(1, 2));
    // A button the toolkit does not know is not reported.
    QTest::mouseClick(widget, Qt::BackButton, {}, QPoint(1, 2));

    const std::vector<std::string> expected = {"down left 5,40", "move 6,60", "up left 6,60",
                                               "down right 1,2", "up right 1,2"};
    EXPECT_EQ(seen, expected);
}

// Whole notches with the pointer's place: a wheel that reports a notch in parts reports it
// once the parts make one, and the middle button drags as the others do.
TEST(PaintBoxMirror, ForwardsTheWheelInNotchesAndTheMiddleButton) {
    tk::PaintBox box;
    box.SetBounds(0, 0, 100, 100);
    std::vector<std::string> seen;
    box.OnWheel = [&](int notches, int x, int y) {
        seen.push_back("wheel " + std::to_string(notches) + " " + std::to_string(x) + "," +
                       std::to_string(y));
    };
    box.OnMouseDown = [&](tk::MouseButton b, int x, int y) {
        seen.push_back(std::string(b == tk::MouseButton::Middle ? "down mid " : "down ") +
                       std::to_string(x) + "," + std::to_string(y));
    };
    box.OnMouseMove = [&](int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    box.OnMouseUp = [&](tk::MouseButton b, int x, int y) {
        seen.push_back(std::string(b == tk::MouseButton::Middle ? "up mid " : "up ") +
                       std::to_string(x) + "," + std::to_string(y));
    };
    QWidget parent;
    auto* widget = new qtb::PaintBoxMirror(box, &parent);
    const auto turn = [&](int eighths, QPointF at) {
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, eighths), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &wheel);
    };
    turn(120, {30, 40});
    turn(-240, {31, 41});
    turn(60, {32, 42});
    turn(60, {33, 43});
    turn(-30, {34, 44});
    QTest::mousePress(widget, Qt::MiddleButton, {}, QPoint(50, 50));
    QTest::mouseMove(widget, QPoint(60, 45));
    QTest::mouseRelease(widget, Qt::MiddleButton, {}, QPoint(60, 45));

    const std::vector<std::string> expected = {
        "wheel 1 30,40",  "wheel -2 31,41", "wheel 1 33,43",
        "down mid 50,50", "move 60,45",     "up mid 60,45",
    };
    EXPECT_EQ(seen, expected);
}

// The view's keys: + (with Shift or on its own key as =), -, Home and Space, which is reported
// pressed once however long it is held, and let go when released or when the focus leaves.
TEST(PaintBoxMirror, OffersTheViewKeysAndSpaceHeld) {
    tk::PaintBox box;
    box.SetBounds(0, 0, 40, 40);
    std::vector<std::string> seen;
    box.OnKeyDown = [&](tk::BoxKey key, bool) {
        seen.push_back("down " + std::to_string(int(key)));
        return true;
    };
    box.OnKeyUp = [&](tk::BoxKey key) { seen.push_back("up " + std::to_string(int(key))); };
    box.SetTakesKeys(true);
    QWidget parent;
    auto* widget = new qtb::PaintBoxMirror(box, &parent);
    auto* next = new QWidget(&parent);
    next->setFocusPolicy(Qt::StrongFocus);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    parent.activateWindow();
    widget->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));

    QTest::keyClick(widget, Qt::Key_Plus, Qt::ShiftModifier);
    QTest::keyClick(widget, Qt::Key_Equal);
    QTest::keyClick(widget, Qt::Key_Minus, Qt::KeypadModifier);
    QTest::keyClick(widget, Qt::Key_Home);
    QTest::keyPress(widget, Qt::Key_Space);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
    QCoreApplication::sendEvent(widget, &repeat);
    QTest::keyRelease(widget, Qt::Key_Space);
    QTest::keyPress(widget, Qt::Key_Space);
    next->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return next->hasFocus(); }));

    const auto key = [](tk::BoxKey k) { return std::to_string(int(k)); };
    const std::vector<std::string> expected = {
        "down " + key(tk::BoxKey::ZoomIn),  "down " + key(tk::BoxKey::ZoomIn),
        "down " + key(tk::BoxKey::ZoomOut), "down " + key(tk::BoxKey::Home),
        "down " + key(tk::BoxKey::Space),   "up " + key(tk::BoxKey::Space),
        "down " + key(tk::BoxKey::Space),   "up " + key(tk::BoxKey::Space)};
    EXPECT_EQ(seen, expected);
}

// The overlay is painted over the canvas on the screen and never enters the canvas.
TEST(PaintBoxMirror, PaintsTheOverlayOverTheCanvasWithoutTouchingIt) {
    tk::PaintBox box;
    box.SetBounds(0, 0, 40, 40);
    box.Canvas().Fill(tk::SystemColor::ButtonFace);
    box.Canvas().SetPixel(20, 20, tk::Green);
    QWidget parent;
    auto* widget = new qtb::PaintBoxMirror(box, &parent);
    const QImage plain = Shown(*widget);
    const tk::Raster canvas = box.Canvas();

    box.SetOverlay({{.Outline = {{5, 35}, {35, 35}, {35, 5}, {5, 5}},
                     .Colour = tk::Blue,
                     .Emphasised = true,
                     .Handles = {{5, 35}},
                     .Label = "2"}});
    const QImage drawn = Shown(*widget);
    EXPECT_TRUE(box.Canvas().SamePixels(canvas));
    const QColor edge = drawn.pixelColor(35, 20);
    EXPECT_GT(edge.blue(), 2 * edge.red()) << "the outline's colour on its edge";
    EXPECT_EQ(drawn.pixelColor(5, 35), QColor(0, 0, 255)) << "a filled handle";
    EXPECT_EQ(drawn.pixelColor(20, 20), QColor(0, 128, 0)) << "the picture inside shows";

    box.SetOverlay({});
    EXPECT_EQ(Shown(*widget), plain);
}

// While the box takes keys it can hold the focus and is offered the arrows and Tab; a Tab it
// leaves moves the focus on as anywhere else.
TEST(PaintBoxMirror, OffersItsKeysToTheBoxWhileItTakesThem) {
    tk::PaintBox box;
    box.SetBounds(0, 0, 40, 40);
    std::vector<std::string> seen;
    bool take_tab = true;
    box.OnKeyDown = [&](tk::BoxKey key, bool shift) {
        seen.push_back(std::to_string(int(key)) + (shift ? "+shift" : ""));
        return key != tk::BoxKey::Tab || take_tab;
    };
    QWidget parent;
    auto* widget = new qtb::PaintBoxMirror(box, &parent);
    auto* next = new QWidget(&parent);
    next->setFocusPolicy(Qt::StrongFocus);
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
    box.SetTakesKeys(true);
    EXPECT_EQ(widget->focusPolicy(), Qt::StrongFocus);

    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    parent.activateWindow();
    widget->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }));
    QTest::keyClick(widget, Qt::Key_Right);
    QTest::keyClick(widget, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_TRUE(widget->hasFocus());
    take_tab = false;
    QTest::keyClick(widget, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    const std::vector<std::string> expected = {"1", "2+shift", "4", "4"};
    EXPECT_EQ(seen, expected);

    box.SetTakesKeys(false);
    EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
}

// A click of any button gives a box that takes keys the focus and shows no ring, as the
// pointer is there; the keys show a ring just inside the box. Neither covers anything of the
// neighbour that touches the box, nor changes the canvas.
TEST(PaintBoxMirror, AClickFocusesWithoutARingAndTheKeysShowOneInside) {
    tk::PaintBox box;
    box.SetBounds(10, 10, 30, 20);
    box.Canvas().Fill(tk::SystemColor::ButtonFace);
    box.Canvas().SetPixel(0, 0, tk::Green);
    box.Canvas().SetPixel(15, 10, tk::Green);
    box.SetTakesKeys(true);
    QWidget parent;
    parent.resize(60, 50);
    auto* before = new QWidget(&parent);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* widget = new qtb::PaintBoxMirror(box, &parent);
    // The strip's place: it touches the box's right edge.
    auto* neighbour = new QWidget(&parent);
    neighbour->setGeometry(40, 10, 10, 20);
    neighbour->setAutoFillBackground(true);
    QWidget::setTabOrder(before, widget);
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    parent.activateWindow();
    const tk::Raster canvas = box.Canvas();
    const QImage plain = Shown(*widget);
    const QImage around = Shown(parent);
    const auto same_around = [&] {
        const QImage now = Shown(parent);
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (!widget->geometry().contains(x, y) && now.pixel(x, y) != around.pixel(x, y))
                    return false;
        return true;
    };

    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
        before->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }));
        QTest::mouseClick(widget, button, {}, QPoint(15, 10));
        EXPECT_TRUE(widget->hasFocus()) << button;
        EXPECT_EQ(Shown(*widget), plain) << button;
        EXPECT_TRUE(same_around()) << button;
    }

    before->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return before->hasFocus(); }));
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(widget->hasFocus());
    const QImage ringed = Shown(*widget);
    const QRgb ring = widget->palette().color(QPalette::Highlight).rgb();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) {
            const bool edge = x < 2 || x >= 28 || y < 2 || y >= 18;
            EXPECT_EQ(ringed.pixel(x, y), edge ? ring : plain.pixel(x, y)) << x << "," << y;
        }
    EXPECT_TRUE(same_around());
    EXPECT_TRUE(box.Canvas().SamePixels(canvas));

    QTest::keyClick(widget, Qt::Key_Tab);
    ASSERT_FALSE(widget->hasFocus());
    EXPECT_EQ(Shown(*widget), plain) << "the ring goes with the focus";
}

TEST(ProgressBarMirror, PaintsTheDonePartOverTheBackColour) {
    const QColor fore(0, 0, 255), back(212, 208, 200);
    const struct {
        int Max, Progress, FirstBackColumn;
    } cases[] = {
        {100, 0, 0}, {100, 25, 25}, {100, 100, 100}, {100, 250, 100}, {0, 5, 0}, {400, 100, 25},
    };
    for (const auto& c : cases) {
        tk::ProgressBar bar;
        bar.SetBounds(0, 0, 100, 10);
        bar.SetColors(tk::Blue, tk::SystemColor::ScrollBar);
        bar.SetShowText(false);
        bar.SetMaxValue(c.Max);
        bar.SetProgress(c.Progress);
        QWidget parent;
        auto* widget = new qtb::ProgressBarMirror(bar, &parent);
        const QImage image = Shown(*widget);
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(image.pixelColor(x, 5), x < c.FirstBackColumn ? fore : back)
                << "column " << x << " at " << c.Progress << " of " << c.Max;
    }
}

TEST(ProgressBarMirror, ShowsThePercentageOnlyWhenAsked) {
    tk::ProgressBar bar;
    bar.SetBounds(0, 0, 100, 17);
    bar.SetColors(tk::Blue, tk::White);
    bar.SetMaxValue(100);
    bar.SetProgress(0);
    bar.SetShowText(false);
    QWidget parent;
    auto* widget = new qtb::ProgressBarMirror(bar, &parent);
    const QImage plain = Shown(*widget);
    EXPECT_EQ(plain.pixelColor(50, 8), QColor(Qt::white));
    bar.SetShowText(true);
    const QImage with_text = Shown(*widget);
    EXPECT_NE(with_text, plain);
}

// Words given in place of the percentage are drawn instead of it, and giving none brings the
// percentage back.
TEST(ProgressBarMirror, ShowsWordsInPlaceOfThePercentage) {
    tk::ProgressBar bar;
    bar.SetBounds(0, 0, 300, 17);
    bar.SetColors(tk::Blue, tk::White);
    bar.SetMaxValue(100);
    bar.SetProgress(0);
    QWidget parent;
    auto* widget = new qtb::ProgressBarMirror(bar, &parent);
    const QImage percent = Shown(*widget);
    bar.SetText("В окне 1234 точки");
    const QImage words = Shown(*widget);
    EXPECT_NE(words, percent);
    bar.SetText("");
    EXPECT_EQ(Shown(*widget), percent);
}

TEST(LabelMirror, CaptionColoursAndBackground) {
    tk::Label label;
    label.SetBounds(344, 0, 51, 13);
    label.SetCaption("Диапазон");
    label.SetFontColor(tk::White);
    label.SetBackColor(tk::Black);
    QWidget parent;
    auto* widget = new qtb::LabelMirror(label, &parent);
    EXPECT_EQ(widget->text(), QStringLiteral(u"Диапазон"));
    EXPECT_EQ(widget->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(widget->autoFillBackground());
    EXPECT_EQ(Shown(*widget).pixelColor(widget->width() - 1, 0), QColor(Qt::black));
}

TEST(LabelMirror, AnAutoSizedLabelShowsItsWholeCaption) {
    tk::Label label;
    label.SetBounds(347, 432, 3, 13);
    QWidget parent;
    auto* widget = new qtb::LabelMirror(label, &parent);
    label.SetCaption("Масштаб 1:25пикселам");
    EXPECT_EQ(widget->pos(), QPoint(347, 432));
    EXPECT_GE(widget->width(), widget->fontMetrics().horizontalAdvance(widget->text()));
    EXPECT_GT(widget->width(), 3);

    // Not auto-sized: the core's box, the caption centred in it.
    label.SetAutoSize(false);
    label.SetAlign(tk::TextAlign::Center);
    EXPECT_EQ(widget->geometry(), QRect(347, 432, 3, 13));
    EXPECT_TRUE(widget->alignment() & Qt::AlignHCenter);
}

TEST(StaticTextMirror, WrapsItsCaptionInTheCoreBox) {
    tk::StaticText text;
    text.SetBounds(8, 8, 313, 73);
    text.SetCaption("        Данная программа <b>не</b> разметка");
    QWidget parent;
    auto* widget = new qtb::StaticTextMirror(text, &parent);
    EXPECT_TRUE(widget->wordWrap());
    EXPECT_EQ(widget->textFormat(), Qt::PlainText);
    EXPECT_EQ(widget->text(), QString::fromStdString(text.Caption()));
    EXPECT_EQ(widget->geometry(), QRect(8, 8, 313, 73));
    text.SetVisible(false);
    EXPECT_TRUE(widget->isHidden());
}

} // namespace
