#pragma once

#include "model/colorvalue.h"

#include <QSize>
#include <QString>

class QWidget;

namespace ovalith::ui {

// What the comparison window, the statistics window and the about box set up alike: their name
// and caption, a fixed client size, the designed font and a background filled in a system colour.
// None of them keeps the program running when it is the last window left open.
void setUpFixedWindow(QWidget* window, const QString& name, const QString& title, QSize clientSize,
                      ColorValue background);

// Shows the window; when it is already shown, brings it to the front and activates it.
void showAndRaise(QWidget* window);

} // namespace ovalith::ui
