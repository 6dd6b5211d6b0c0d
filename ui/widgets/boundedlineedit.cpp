#include "ui/widgets/boundedlineedit.h"

#include "ui/widgets/displayfont.h"

#include <QEvent>

namespace ovalith::ui {

BoundedLineEdit::BoundedLineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(MaxLength);
    keepFontUnmerged(this);
}

// A font set on the box, or one it inherits, comes without the strategy; the box puts it back.
void BoundedLineEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        keepFontUnmerged(this);
    QLineEdit::changeEvent(event);
}

} // namespace ovalith::ui
