/*
 * Remembers the lasting text, so that a one-shot timer can put it back after a note has covered it
 * on the status bar.
 */
#include "ui/widgets/statusnote.h"

#include <QStatusBar>
#include <QTimer>

namespace ovalith::ui {

// The bar owns this object, which owns the timer, so m_bar stays valid while a timeout can arrive.
StatusNote::StatusNote(QStatusBar* bar) : QObject(bar), m_bar(bar), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("StatusNote"));
    m_timer->setObjectName(QStringLiteral("StatusNoteTimer"));
    m_timer->setSingleShot(true);
    m_timer->setInterval(NoteMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &StatusNote::endNote);
}

void StatusNote::showLasting(const QString& text) {
    m_timer->stop();
    m_lasting = text;
    m_bar->showMessage(text);
}

void StatusNote::showNote(const QString& text) {
    m_bar->showMessage(text);
    // Starting a running timer restarts it, so a second note gets its full time.
    m_timer->start();
}

void StatusNote::endNote() {
    if (m_lasting.isEmpty())
        m_bar->clearMessage();
    else
        m_bar->showMessage(m_lasting);
}

} // namespace ovalith::ui
