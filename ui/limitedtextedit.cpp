/*
 * Keeps what the user types, composes or pastes within a maximum length in which a line break
 * counts two. The three event handlers each ask room() how much still fits before passing input to
 * QPlainTextEdit. A key that does not fit is refused with a beep, while composed or pasted text is
 * cut to its fitting start.
 */
#include "ui/limitedtextedit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include <limits>

namespace ovalith::ui {

namespace {

bool isLineBreak(QChar character) {
    return character == QLatin1Char('\n') || character == QChar::ParagraphSeparator ||
           character == QChar::LineSeparator;
}

// The longest start of the text that fits into the room, a line break counting two.
QString fittingStart(const QString& text, int room) {
    // With room 4, "ab\ncd" gives "ab\n" (1 + 1 + 2); with room 3 it gives "ab", as the break
    // needs two.
    int used = 0;
    qsizetype length = 0;
    for (; length < text.size(); ++length) {
        const int cost = isLineBreak(text[length]) ? 2 : 1;
        if (used + cost > room)
            break;
        used += cost;
    }
    // Never split a surrogate pair.
    if (length > 0 && length < text.size() && text[length - 1].isHighSurrogate())
        --length;
    return text.left(length);
}

} // namespace

LimitedTextEdit::LimitedTextEdit(QWidget* parent) : QPlainTextEdit(parent) {}

int LimitedTextEdit::countedLength(const QString& text) {
    int length = 0;
    for (const QChar character : text)
        length += isLineBreak(character) ? 2 : 1;
    return length;
}

int LimitedTextEdit::textLength() const {
    const QTextDocument* text = document();
    // The document counts one closing separator, taken off here, and one character per break, so
    // each further block adds the second: "ab\ncd" is 6 - 1 + 1 = 6.
    return text->characterCount() - 1 + (text->blockCount() - 1);
}

int LimitedTextEdit::room() const {
    // A limit of zero or less means no limit.
    if (m_maxLength <= 0)
        return std::numeric_limits<int>::max();
    // Input replaces the selection, so selected text counts as free: with a limit of 10, 8 used
    // and 3 selected, 5 remain. Text already over the limit gives 0, not a negative room.
    const int kept = textLength() - countedLength(textCursor().selectedText());
    return std::max(0, m_maxLength - kept);
}

void LimitedTextEdit::keyPressEvent(QKeyEvent* event) {
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Control and Meta combinations are commands, not typing, so they pass even when the box is
    // full.
    const bool typing = lineBreak || (!event->text().isEmpty() && event->text().front().isPrint() &&
                                      !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)));
    if (typing && !isReadOnly()) {
        const int needed = lineBreak ? 2 : countedLength(event->text());
        if (needed > room()) {
            QApplication::beep();
            // Accepting the refused key keeps it from travelling on to the parent widget.
            event->accept();
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

void LimitedTextEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->commitString().isEmpty() || countedLength(event->commitString()) <= room()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent cut(event->preeditString(), event->attributes());
    cut.setCommitString(fittingStart(event->commitString(), room()), event->replacementStart(),
                        event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&cut);
}

void LimitedTextEdit::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QString text = source->text();
    // Left as a pair, "\r\n" would cost three: one for the return and two for the line feed.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    insertPlainText(fittingStart(text, room()));
    ensureCursorVisible();
}

} // namespace ovalith::ui
