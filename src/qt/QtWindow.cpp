// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/QtWindow.h"

#include "qt/QtButtons.h"
#include "qt/QtConvert.h"
#include "qt/QtDesktop.h"
#include "qt/QtEdit.h"
#include "qt/QtLabels.h"
#include "qt/QtPaintBox.h"
#include "qt/QtProgressBar.h"
#include "qt/QtUpDown.h"

#include <QAccessibleWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <optional>

namespace qtb {
namespace {

enum class Layer { Drawn, Frame, Windowed };

// A plain top-level widget is a mere pane to a screen reader; this one is the program's
// window, which a screen reader lists and announces by its title.
QAccessibleInterface* AccessibleWindow(const QString&, QObject* object) {
    auto* window = dynamic_cast<MainWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

// The chord of a key press: Ctrl with a Latin letter, Shift perhaps; Esc or F1 alone.
std::optional<tk::KeyChord> ChordOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Escape && modifiers == Qt::NoModifier)
        return tk::KeyChord{.Key = tk::EscapeKey};
    if (event.key() == Qt::Key_F1 && modifiers == Qt::NoModifier)
        return tk::KeyChord{.Key = tk::HelpKey};
    if (!(modifiers & Qt::ControlModifier) || (modifiers & (Qt::AltModifier | Qt::MetaModifier)))
        return std::nullopt;
    if (event.key() < Qt::Key_A || event.key() > Qt::Key_Z)
        return std::nullopt;
    return tk::KeyChord{.Key = char('A' + (event.key() - Qt::Key_A)),
                        .Shift = bool(modifiers & Qt::ShiftModifier)};
}

// How long a note stays: long enough to read a short line twice.
constexpr int NoteShownMs = 4000;

Layer LayerOf(tk::ControlKind kind) {
    switch (kind) {
    case tk::ControlKind::Label:
    case tk::ControlKind::PaintBox:
    case tk::ControlKind::ProgressBar:
        return Layer::Drawn;
    case tk::ControlKind::GroupBox:
        return Layer::Frame;
    default:
        return Layer::Windowed;
    }
}

// The window's designed place, as far as the screen it falls on allows: the core's outer
// size with a standard frame, whose title bar is the frame's height less its lower border.
QPoint PlaceOnScreen(const tk::Window& window) {
    const QRect frame(window.Left(), window.Top(), window.Width(), window.Height());
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return frame.topLeft();
    return KeepTitleBarOnScreen(frame, tk::FrameHeight - tk::FrameWidth / 2,
                                screen->availableGeometry());
}

} // namespace

QWidget* MakeMirror(tk::Control& control, QWidget* parent) {
    switch (control.Kind()) {
    case tk::ControlKind::Edit:
        return new EditMirror(static_cast<tk::Edit&>(control), parent);
    case tk::ControlKind::UpDown:
        return new UpDownMirror(static_cast<tk::UpDown&>(control), parent);
    case tk::ControlKind::Label:
        return new LabelMirror(static_cast<tk::Label&>(control), parent);
    case tk::ControlKind::StaticText:
        return new StaticTextMirror(static_cast<tk::StaticText&>(control), parent);
    case tk::ControlKind::Button:
        return new ButtonMirror(static_cast<tk::Button&>(control), parent);
    case tk::ControlKind::GlyphButton:
        return new GlyphButtonMirror(static_cast<tk::GlyphButton&>(control), parent);
    case tk::ControlKind::RadioButton:
        return new RadioButtonMirror(static_cast<tk::RadioButton&>(control), parent);
    case tk::ControlKind::GroupBox:
        return new GroupBoxMirror(static_cast<tk::GroupBox&>(control), parent);
    case tk::ControlKind::PaintBox:
        return new PaintBoxMirror(static_cast<tk::PaintBox&>(control), parent);
    case tk::ControlKind::ProgressBar:
        return new ProgressBarMirror(static_cast<tk::ProgressBar&>(control), parent);
    }
    return nullptr;
}

// A control hidden when the window is built gets its widget when it is first shown: most
// rows of the table are never opened, and the renderer's chunk size is measured from the
// start-up.
class MainWindow::PendingMirror final : public tk::ControlObserver {
public:
    PendingMirror(MainWindow& window, tk::Control& control, std::size_t place)
        : Window_(window), Control_(control), Place_(place) {
        Control_.SetObserver(this);
    }
    ~PendingMirror() override {
        if (Waiting_)
            Control_.SetObserver(nullptr);
    }

    void ControlChanged(tk::Control& control) override {
        if (!control.Visible())
            return;
        Waiting_ = false; // the mirror made now observes the control instead
        Window_.MirrorAt(Place_);
    }

private:
    MainWindow& Window_;
    tk::Control& Control_;
    std::size_t Place_;
    bool Waiting_ = true;
};

MainWindow::MainWindow(tk::Window& window) : Window_(window) {
    [[maybe_unused]] static const bool factory_installed =
        (QAccessible::installFactory(&AccessibleWindow), true);
    setWindowTitle(ToQString(Window_.Caption()));
    setAutoFillBackground(true);
    // The rows' tips are read while looking at a picture, often before the window was ever
    // clicked; Qt by default shows tips only in the active window.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(tk::SystemColor::ButtonFace));
    setPalette(colours);

    for (const Layer layer : {Layer::Drawn, Layer::Frame, Layer::Windowed})
        for (tk::Control* control : Window_.Controls())
            if (LayerOf(control->Kind()) == layer)
                Stacked_.push_back(control);
    // Made bottom to top, each new widget lies above the ones before it.
    Mirrors_.assign(Stacked_.size(), nullptr);
    for (std::size_t place = 0; place < Stacked_.size(); ++place) {
        if (Stacked_[place]->Visible())
            MirrorAt(place);
        else
            Pending_.push_back(std::make_unique<PendingMirror>(*this, *Stacked_[place], place));
    }

    Window_.OnSizeChanged = [this] { FollowCoreSize(); };
    resize(CoreClientSize());
    // A top-level widget's position is that of its frame, which is what the core's is.
    move(PlaceOnScreen(Window_));
    Window_.OnTabOrderChanged = [this] { ApplyTabOrder(); };
    ApplyTabOrder();
    Window_.OnNote = [this] { ShowNote(); };
    Window_.OnCaptionChanged = [this] { setWindowTitle(ToQString(Window_.Caption())); };
    Built_ = true;
}

MainWindow::~MainWindow() {
    Window_.OnSizeChanged = nullptr;
    Window_.OnTabOrderChanged = nullptr;
    Window_.OnNote = nullptr;
    Window_.OnCaptionChanged = nullptr;
}

// A note is a tooltip of its own rather than QToolTip's: that one goes at the next click, focus
// change or leave anywhere in the program, and a note asked for from a menu item comes while the
// menu still closes, whose own events would take it away before it was ever seen. This one
// stays its time, or until the next note takes its place.
void MainWindow::ShowNote() {
    if (!NoteLabel_) {
        NoteLabel_ = new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
        NoteLabel_->setForegroundRole(QPalette::ToolTipText);
        NoteLabel_->setBackgroundRole(QPalette::ToolTipBase);
        NoteLabel_->setPalette(QToolTip::palette());
        NoteLabel_->setFont(QToolTip::font());
        NoteLabel_->setAutoFillBackground(true);
        NoteLabel_->setFrameStyle(QFrame::Box | QFrame::Plain);
        NoteLabel_->setMargin(2);
        NoteTimer_ = new QTimer(this);
        NoteTimer_->setSingleShot(true);
        connect(NoteTimer_, &QTimer::timeout, NoteLabel_, &QWidget::hide);
    }
    const QPoint pointer = QCursor::pos();
    const QPoint at =
        rect().contains(mapFromGlobal(pointer)) ? pointer : mapToGlobal(rect().center());
    NoteLabel_->setText(ToQString(Window_.Note()));
    NoteLabel_->adjustSize();
    // Below and to the right of the pointer, as a tooltip stands, within the screen.
    QPoint place = at + QPoint(2, 16);
    if (const QScreen* screen = QGuiApplication::screenAt(at)) {
        const QRect room = screen->availableGeometry();
        place.setX(std::clamp(place.x(), room.left(), room.right() - NoteLabel_->width()));
        place.setY(std::clamp(place.y(), room.top(), room.bottom() - NoteLabel_->height()));
    }
    NoteLabel_->move(place);
    NoteLabel_->show();
    NoteLabel_->raise();
    NoteTimer_->start(NoteShownMs);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const auto chord = ChordOf(*event);
    if (chord && Window_.PressChord(*chord))
        return;
    QWidget::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const auto chord = ChordOf(*key);
    if (!chord || !Window_.HasShortcut(*chord))
        return QWidget::eventFilter(watched, event);
    // Accepting the override turns the chord into a plain key press, which comes here next.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    Window_.PressChord(*chord);
    return true;
}

QWidget* MainWindow::MirrorAt(std::size_t place) {
    if (Mirrors_[place])
        return Mirrors_[place];
    QWidget* mirror = MakeMirror(*Stacked_[place], this);
    Mirrors_[place] = mirror;
    if (mirror)
        mirror->installEventFilter(this);
    // A widget made late goes under the first one that lies above it.
    for (std::size_t above = place + 1; mirror && above < Mirrors_.size(); ++above) {
        if (Mirrors_[above]) {
            mirror->stackUnder(Mirrors_[above]);
            break;
        }
    }
    if (mirror && isVisible())
        mirror->show();
    // A widget made late takes its place in the tab order now.
    if (mirror && Built_ &&
        std::ranges::find(Window_.TabOrder(), Stacked_[place]) != Window_.TabOrder().end())
        ApplyTabOrder();
    return mirror;
}

QWidget* MainWindow::MirrorOf(const tk::Control& control) const {
    const auto found = std::ranges::find(Stacked_, &control);
    return found == Stacked_.end() ? nullptr : Mirrors_[std::size_t(found - Stacked_.begin())];
}

void MainWindow::ApplyTabOrder() {
    // Each call moves the second widget right after the first in the focus chain.
    QWidget* previous = nullptr;
    for (const tk::Control* control : Window_.TabOrder()) {
        QWidget* mirror = MirrorOf(*control);
        if (!mirror)
            continue;
        // A control the order names is reached by Tab, also one whose kind takes no focus of
        // its own, such as a drawing area.
        if (mirror->focusPolicy() == Qt::NoFocus)
            mirror->setFocusPolicy(Qt::TabFocus);
        if (previous)
            QWidget::setTabOrder(previous, mirror);
        previous = mirror;
    }
}

QSize MainWindow::CoreClientSize() const {
    return QSize(std::max(Window_.ClientWidth(), 1), std::max(Window_.ClientHeight(), 1));
}

void MainWindow::FollowCoreSize() {
    // The resize event this causes finds the core at the same size and reports nothing.
    if (size() != CoreClientSize())
        resize(CoreClientSize());
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int outer_width = event->size().width() + tk::FrameWidth;
    const int outer_height = event->size().height() + tk::FrameHeight;
    if (outer_width != Window_.Width() || outer_height != Window_.Height())
        Window_.UserResize(outer_width, outer_height);
}

} // namespace qtb
