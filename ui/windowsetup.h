#pragma once

#include "model/colorvalue.h"

#include <QSize>
#include <QString>

class QWidget;

namespace ovalith::ui {

// A window that shows a text from outside the program (a family or style name, a file's path, a font's
// own field) shows it through platform/desktop/plaintext.h, never as markup; its line edits are
// BoundedLineEdits and its text boxes GuardedTextEdits (ui/widgets).

// What the comparison window, the statistics window and the about box set up alike: their name
// and caption, a fixed client size, the designed font and a background filled in a system colour.
// None of them keeps the program running when it is the last window left open.
void setUpFixedWindow(QWidget* window, const QString& name, const QString& title, QSize clientSize,
                      ColorValue background);

// Shows the window; when it is already shown, brings it to the front and activates it.
void showAndRaise(QWidget* window);

} // namespace ovalith::ui
