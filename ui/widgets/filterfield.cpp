/*
 * Joins a line edit to the list it filters: keys typed in the field are edited, forwarded to the
 * list, or used to move the focus there. An event filter on the list catches Escape on that side
 * as well. Whoever filters the list reports the number of entries through showCount, which also
 * lays the label out again.
 */
#include "ui/widgets/filterfield.h"

#include "platform/desktop/plaintext.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace ovalith::ui {

namespace {

constexpr int CountGap = 3;

bool movesInList(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

} // namespace

FilterField::FilterField(QAbstractItemView* list, QWidget* parent)
    : BoundedLineEdit(parent), m_list(list), m_count(ovalith::platform::plainLabel({}, this)) {
    m_count->setObjectName(QStringLiteral("FilterCount"));
    m_count->setForegroundRole(QPalette::PlaceholderText);
    m_count->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_count->hide();
    m_list->installEventFilter(this);
}

void FilterField::showCount(int shown) {
    m_count->setVisible(!text().isEmpty());
    m_count->setText(QString::number(shown));
    // The label's width changes with its digits, so it is placed after the text is set.
    placeCount();
}

// The count sits inside the field's frame, and the text keeps clear of it.
void FilterField::placeCount() {
    m_count->adjustSize();
    // A count 20 pixels wide reserves 23 at the right, and the label starts 23 pixels from that
    // edge.
    const int width = m_count->isVisible() ? m_count->width() + CountGap : 0;
    setTextMargins(0, 0, width, 0);
    m_count->move(this->width() - m_count->width() - CountGap, (height() - m_count->height()) / 2);
}

void FilterField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    placeCount();
}

void FilterField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit focusEntered();
}

void FilterField::keyPressEvent(QKeyEvent* event) {
    // With a modifier such as Shift, these keys stay with the field. The list gets a copy of the
    // event, and the focus does not move.
    if (movesInList(event->key()) && event->modifiers() == Qt::NoModifier) {
        QKeyEvent forwarded(event->type(), event->key(), event->modifiers(), event->text());
        QApplication::sendEvent(m_list, &forwarded);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        clearIntoList();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_list->setFocus(Qt::ShortcutFocusReason);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

bool FilterField::eventFilter(QObject* watched, QEvent* event) {
    // With an empty field there is nothing to clear, so Escape goes on to the list itself.
    if (watched == m_list && event->type() == QEvent::KeyPress && !text().isEmpty() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        clearIntoList();
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

void FilterField::clearIntoList() {
    clear();
    m_list->setFocus(Qt::ShortcutFocusReason);
}

} // namespace ovalith::ui
