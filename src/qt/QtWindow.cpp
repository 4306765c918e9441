#include "qt/QtWindow.h"

#include "qt/QtButtons.h"
#include "qt/QtConvert.h"
#include "qt/QtEdit.h"
#include "qt/QtLabels.h"
#include "qt/QtPaintBox.h"
#include "qt/QtProgressBar.h"
#include "qt/QtUpDown.h"

#include <QResizeEvent>

#include <algorithm>
#include <ranges>
#include <vector>

namespace qtb {
namespace {

enum class Layer { Drawn, Frame, Windowed };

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

MainWindow::MainWindow(tk::Window& window) : Window_(window) {
    setWindowTitle(ToQString(Window_.Caption()));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(tk::SystemColor::ButtonFace));
    setPalette(colours);
    StackMirrors();
    Window_.OnSizeChanged = [this] { FollowCoreSize(); };
    resize(CoreClientSize());
}

MainWindow::~MainWindow() {
    Window_.OnSizeChanged = nullptr;
}

void MainWindow::StackMirrors() {
    // Each lower() sends a widget to the bottom, so the layer meant to end lowest goes last,
    // and within a layer the controls go in reverse so that they keep their creation order.
    std::vector<std::pair<Layer, QWidget*>> mirrors;
    for (tk::Control* control : Window_.Controls())
        if (QWidget* mirror = MakeMirror(*control, this))
            mirrors.emplace_back(LayerOf(control->Kind()), mirror);
    for (const Layer layer : {Layer::Windowed, Layer::Frame, Layer::Drawn})
        for (const auto& [mirror_layer, mirror] : std::views::reverse(mirrors))
            if (mirror_layer == layer)
                mirror->lower();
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
