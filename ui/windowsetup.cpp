/*
 * Applies the shared look of fixed-size windows and brings a window to the front.
 */
#include "ui/windowsetup.h"

#include "platform/desktop/systemcolors.h"
#include "ui/widgets/displayfont.h"

#include <QWidget>

namespace ovalith::ui {

void setUpFixedWindow(QWidget* window, const QString& name, const QString& title, QSize clientSize,
                      ColorValue background) {
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setFixedSize(clientSize);
    window->setFont(windowFont());
    // Editing a copy of the window's palette leaves its other colour roles as they were.
    QPalette colors = window->palette();
    colors.setColor(QPalette::Window, platform::displayColor(background));
    window->setPalette(colors);
    window->setAutoFillBackground(true);
}

void showAndRaise(QWidget* window) {
    window->show();
    // show() does nothing for a window already visible, so raising and activating are separate
    // steps.
    window->raise();
    window->activateWindow();
}

} // namespace ovalith::ui
