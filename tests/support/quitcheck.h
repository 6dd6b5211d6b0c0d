#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

// Closes a stand-in main window inside the event loop and tells whether the program then ended by
// itself, whatever other windows are open.
inline bool programEndsWhenMainWindowCloses() {
    QWidget mainWindow;
    mainWindow.show();
    QTimer::singleShot(0, &mainWindow, &QWidget::close);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(3000);
    return QApplication::exec() == 0;
}
