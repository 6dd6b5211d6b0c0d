#pragma once

#include <QLineEdit>

namespace ovalith::ui {

// The program's single-line text box. It takes at most MaxLength characters, typed, pasted or dropped
// (a longer text keeps its start): many times any family name, colour code or filter text, and short
// enough that no paste is laid out at a length that keeps the window from answering. Every line edit
// of the program is one of these or derives from it.
class BoundedLineEdit : public QLineEdit {
    Q_OBJECT

public:
    static constexpr int MaxLength = 256;

    explicit BoundedLineEdit(QWidget* parent = nullptr);
};

} // namespace ovalith::ui
