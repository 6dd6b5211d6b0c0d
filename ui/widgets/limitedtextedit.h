#pragma once

#include "ui/widgets/guardedtextedit.h"

namespace ovalith::ui {

// A multi-line text box whose typing and pasting stop at a number of characters, counted as the
// sample stores its text: a line break, whichever way it was typed or pasted, counts two (its
// CR LF). A text the program assigns is taken whole.
class LimitedTextEdit : public GuardedTextEdit {
    Q_OBJECT

public:
    explicit LimitedTextEdit(QWidget* parent = nullptr);

    void setMaxLength(int characters) { m_maxLength = characters; }
    int maxLength() const { return m_maxLength; }
    // The text's length as counted against the limit.
    int textLength() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertPastedText(const QString& text) override;

private:
    // How many characters may still be typed in place of the selection.
    int room() const;

    int m_maxLength = 0; // 0: no limit
};

} // namespace ovalith::ui
