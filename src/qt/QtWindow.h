// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/Window.h"

#include <QWidget>

class QLabel;
class QTimer;

#include <memory>
#include <vector>

namespace qtb {

// Makes the widget that shows a control and follows it. Returns null for a kind that has
// no mirror yet.
QWidget* MakeMirror(tk::Control& control, QWidget* parent);

// The main window. The core works with outer sizes of a standard frame; the widget's
// client area is that size less tk::FrameWidth and tk::FrameHeight, whatever frame the
// desktop draws.
class MainWindow final : public QWidget {
public:
    explicit MainWindow(tk::Window& window);
    ~MainWindow() override;

    // The widget of the control at `place` in stacking order, made now if it was waiting.
    QWidget* MirrorAt(std::size_t place);
    // The widget of a control of the window; null while a hidden control has none yet.
    QWidget* MirrorOf(const tk::Control& control) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window's shortcuts win over a field's own (a field would undo or paste its text).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class PendingMirror;

    void FollowCoreSize();
    QSize CoreClientSize() const;
    void ApplyTabOrder();
    void ShowNote();

    tk::Window& Window_;
    // The controls bottom to top: windowed controls above drawn ones (labels, paint boxes,
    // the progress bar) and the group frame below its radio buttons; creation order within.
    std::vector<tk::Control*> Stacked_;
    std::vector<QWidget*> Mirrors_;
    std::vector<std::unique_ptr<PendingMirror>> Pending_;
    bool Built_ = false;
    // The note on show, made at the first.
    QLabel* NoteLabel_ = nullptr;
    QTimer* NoteTimer_ = nullptr;
};

} // namespace qtb
