#pragma once

#include <QLineEdit>

namespace ovalith::ui {

// The program's single-line text box. It takes at most MaxLength characters, typed, pasted or dropped
// (a longer text keeps its start): many times any family name, colour code or filter text. It shows its
// text in its own font alone, as the sample does (see keepFontUnmerged). Every line edit of the
// program is one of these or derives from it.
class BoundedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int MaxLength = 256;

    explicit BoundedLineEdit(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
};

} // namespace ovalith::ui
