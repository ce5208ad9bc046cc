// SPDX-License-Identifier: MIT
#include "access/menu_bar_key.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>

namespace MenuBarKey {

void install(QMainWindow *window)
{
    auto *key = new QShortcut(QKeySequence(Qt::Key_F10), window);
    key->setAutoRepeat(false);
    QObject::connect(key, &QShortcut::activated, window, [window] {
        // Qt 6.4: no call gives the menu bar the keyboard; a lone Alt's events stand in.
        // The menu bar takes the keyboard only from a lone Alt, which it watches
        // for among the window's events. F10 hands it the two events of one:
        // the check before the press, then the release.
        QKeyEvent check(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &check);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &release);
    });
}

} // namespace MenuBarKey
