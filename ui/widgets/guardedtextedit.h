#pragma once

#include <QPlainTextEdit>

namespace ovalith::ui {

// The program's multi-line text box. A paste or a drop is read once, as text, and what Qt's text
// control inserts is a copy of that text: asked again, a clipboard whose owner answered once and
// left, or died in the middle of a transfer, offers no format at all, and Qt's text control faults
// on such a source. A source without text changes nothing. A pasted or dropped text that needs it
// (see wrapModeFor) makes the box break lines anywhere, and every change of the text decides the
// wrapping anew. The box shows its text in its own font alone, as a line edit does (see
// BoundedLineEdit). Every text box of the program is one of these or derives from it.
class GuardedTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit GuardedTextEdit(QWidget* parent = nullptr);
    explicit GuardedTextEdit(const QString& text, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) final;
    // Inserts a pasted or dropped text, never empty, at the cursor in place of the selection.
    virtual void insertPastedText(const QString& text);

private:
    void followWrapping();
};

} // namespace ovalith::ui
