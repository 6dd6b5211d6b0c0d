#include "ui/widgets/guardedtextedit.h"

#include "ui/widgets/sampletext.h"

#include <QMimeData>

namespace ovalith::ui {

namespace {

bool offersData(const QMimeData* source) { return source != nullptr && !source->formats().isEmpty(); }

} // namespace

GuardedTextEdit::GuardedTextEdit(QWidget* parent) : QPlainTextEdit(parent) { followWrapping(); }

GuardedTextEdit::GuardedTextEdit(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent) {
    followWrapping();
}

// Each change decides the wrapping anew, so a box whose long run was deleted wraps at word
// boundaries again. A pasted run switches it before it is laid out (below).
void GuardedTextEdit::followWrapping() {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { setWordWrapMode(wrapModeFor(boxText(this))); });
}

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
