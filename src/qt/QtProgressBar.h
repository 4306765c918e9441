#pragma once

#include "toolkit/ProgressBar.h"

#include <QWidget>

namespace qtb {

// A flat bar: the done part in the fore colour over the back colour, and the percentage in
// the middle when the core asks for it.
class ProgressBarMirror final : public QWidget, public tk::ControlObserver {
public:
    ProgressBarMirror(tk::ProgressBar& bar, QWidget* parent);
    ~ProgressBarMirror() override;

    void ControlChanged(tk::Control&) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tk::ProgressBar& Bar_;
};

} // namespace qtb
