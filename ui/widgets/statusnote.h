#pragma once

#include <QObject>
#include <QString>

class QStatusBar;
class QTimer;

namespace ovalith::ui {

// The status bar's lasting text, and short notes shown over it for a few seconds, after which
// the lasting text comes back. A new lasting text ends a note at once.
class StatusNote : public QObject {
    Q_OBJECT

public:
    static constexpr int NoteMilliseconds = 4000;

    explicit StatusNote(QStatusBar* bar);

    void showLasting(const QString& text);
    void showNote(const QString& text);

private:
    void endNote();

    QStatusBar* m_bar;
    QTimer* m_timer;
    QString m_lasting;
};

} // namespace ovalith::ui
