#include "ui/widgets/limitedtextedit.h"

#include "ui/widgets/sampletext.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace ovalith::ui {

namespace {

bool isLineBreakKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// Whether the box types the key's text, by the rule it follows itself: format characters always;
// otherwise not with Ctrl or Ctrl+Shift alone (AltGr, reported as Ctrl+Alt, still types), and then
// printable and private-use characters, characters outside the basic plane and Tab.
bool typesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse || first.isHighSurrogate() ||
           first == QLatin1Char('\t');
}

} // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : GuardedTextEdit(parent) {}

int LimitedTextEdit::textLength() const { return storedLength(document()->toRawText()); }

int LimitedTextEdit::room() const {
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    const int kept = textLength() - storedLength(textCursor().selectedText());
    return std::max(0, m_maxLength - kept);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && (isLineBreakKey(event) || typesText(event))) {
        // Enter and Shift+Enter both put in a break, a paragraph or a line separator.
        const int needed = isLineBreakKey(event) ? storedLength(u"\n") : storedLength(event->text());
        if (needed > room()) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || storedLength(event->commitString()) <= room()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(storedStart(event->commitString(), room()).toString(), event->replacementStart(),
                        event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextEdit::insertPastedText(const QString& text) {
    insertPlainText(storedStart(text, room()).toString());
    ensureCursorVisible();
}

} // namespace ovalith::ui
