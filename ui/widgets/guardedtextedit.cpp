#include "ui/widgets/guardedtextedit.h"

#include "ui/widgets/displayfont.h"
#include "ui/widgets/sampletext.h"

#include <QEvent>
#include <QMimeData>

namespace ovalith::ui {

GuardedTextEdit::GuardedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    keepFontUnmerged(this);
    followWrapping();
}

GuardedTextEdit::GuardedTextEdit(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
    keepFontUnmerged(this);
    followWrapping();
}

// Each change decides the wrapping anew, so a box whose long run was deleted wraps at word
// boundaries again. A pasted run switches it before it is laid out (below).
void GuardedTextEdit::followWrapping() {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { setWordWrapMode(wrapModeFor(boxText(this))); });
}

void GuardedTextEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        keepFontUnmerged(this);
    QPlainTextEdit::changeEvent(event);
}

bool GuardedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source != nullptr && QPlainTextEdit::canInsertFromMimeData(source);
}

void GuardedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source == nullptr || isReadOnly())
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    // A pasted run too long for wrapping at word boundaries makes the box break anywhere from now on.
    if (wrapModeFor(text) == QTextOption::WrapAnywhere)
        setWordWrapMode(QTextOption::WrapAnywhere);
    insertPastedText(text);
}

void GuardedTextEdit::insertPastedText(const QString& text) {
    QMimeData copy;
    copy.setText(text);
    QPlainTextEdit::insertFromMimeData(&copy);
}

} // namespace ovalith::ui
