// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the modal dialog of type D as soon as one is open, from the event loop
// that the dialog's exec() runs.
template <class D> void WhenModalOpens(QObject& owner, std::function<void(D&)> act) {
    auto* poll = new QTimer(&owner);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        if (auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget())) {
            poll->stop();
            act(*dialog);
        }
    });
    poll->start(1);
}
