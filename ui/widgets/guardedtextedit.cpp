#include "ui/widgets/guardedtextedit.h"

#include "ui/widgets/sampletext.h"

#include <QMimeData>

namespace ovalith::ui {

namespace {

bool offersData(const QMimeData* source) { return source != nullptr && !source->formats().isEmpty(); }

} // namespace

GuardedTextEdit::GuardedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

GuardedTextEdit::GuardedTextEdit(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {}

bool GuardedTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return offersData(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void GuardedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!offersData(source))
        return;
    // A pasted run too long for wrapping at word boundaries makes the box break anywhere from now on.
    if (source->hasText() && wrapModeFor(source->text()) == QTextOption::WrapAnywhere)
        setWordWrapMode(QTextOption::WrapAnywhere);
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace ovalith::ui
