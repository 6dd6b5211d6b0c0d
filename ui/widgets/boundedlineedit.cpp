#include "ui/widgets/boundedlineedit.h"

#include <QEvent>

namespace ovalith::ui {

BoundedLineEdit::BoundedLineEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(MaxLength);
    keepFontUnmerged();
}

// A font set on the box, or one it inherits, comes without the strategy; the box puts it back.
void BoundedLineEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        keepFontUnmerged();
    QLineEdit::changeEvent(event);
}

void BoundedLineEdit::keepFontUnmerged() {
    if (font().styleStrategy() & QFont::NoFontMerging)
        return;
    QFont unmerged = font();
    unmerged.setStyleStrategy(QFont::StyleStrategy(unmerged.styleStrategy() | QFont::NoFontMerging));
    setFont(unmerged);
}

} // namespace ovalith::ui
