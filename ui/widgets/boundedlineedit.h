#pragma once

#include <QLineEdit>

namespace ovalith::ui {

// The program's single-line text box. It takes at most MaxLength characters, typed, pasted or dropped
// (a longer text keeps its start): many times any family name, colour code or filter text. It shows its
// text in its own font alone, as the sample does: with fonts merged, each script the font lacks makes
// Qt choose fallback fonts by a search that grows with the square of the installed families, and a
// paste of mixed scripts kept the window from answering for half a minute at 22,000 families. Every
// line edit of the program is one of these or derives from it.
class BoundedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int MaxLength = 256;

    explicit BoundedLineEdit(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepFontUnmerged();
};

} // namespace ovalith::ui
