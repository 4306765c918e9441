#pragma once

#include "toolkit/Window.h"

#include <QWidget>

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

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Stacks the controls as the program expects: windowed controls above drawn ones
    // (labels, paint boxes, the progress bar) and the group frame below its radio buttons.
    void StackMirrors();
    void FollowCoreSize();
    QSize CoreClientSize() const;

    tk::Window& Window_;
};

} // namespace qtb
