#pragma once

#include <QPlainTextEdit>

namespace ovalith::ui {

// The program's multi-line text box. It turns away a paste or a drop that offers no format at all,
// as a clipboard with no owner does: Qt's text control faults on such a source. A pasted or dropped
// text that needs it (see wrapModeFor) makes the box break lines anywhere. Every text box of the
// program is one of these or derives from it.
class GuardedTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit GuardedTextEdit(QWidget* parent = nullptr);
    explicit GuardedTextEdit(const QString& text, QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

} // namespace ovalith::ui
