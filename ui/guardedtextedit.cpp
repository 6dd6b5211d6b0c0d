/*
 * Lets a text box take pasted or dropped data only when there is a data object that lists at least
 * one format, testing this both when asked and when inserting, before QPlainTextEdit decides.
 */
#include "ui/guardedtextedit.h"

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
    if (offersData(source))
        QPlainTextEdit::insertFromMimeData(source);
}

} // namespace ovalith::ui
