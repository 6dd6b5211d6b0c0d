#pragma once

#include <QStringList>

#include <initializer_list>

class QWidget;

namespace ovalith::ui {

// Where a control's text would not show whole in its designed box at the designed size (the
// desktop's UI family runs wider than the designed font), the control takes a smaller pixel size
// of its font; the box itself stays. Like controls shrink together, to the largest size at which
// each of them fits, so that a set keeps one look.
//
// Check boxes and push buttons fit the room the style leaves for their text; a label, which sizes
// itself to its text, fits within its parent; a single-line text box fits `texts`, the widest
// texts it is to show, or else its own text; a memo fits its lines unwrapped, one below the other.
// A text that does not fit even at the smallest size is left at it.
void fitTexts(std::initializer_list<QWidget*> controls, const QStringList& texts = {});

constexpr int SmallestFittedPixels = 8;

} // namespace ovalith::ui
