#pragma once

#include <QWidget>

class QPlainTextEdit;

// The comparison window: one memo per comparison slot, stacked in a vertically scrolling area.
// A memo holds its slot's snapshot of the sample: background (palette Base), font with its style,
// font colour (palette Text) and text.
class TForm2 : public QWidget {
    Q_OBJECT

public:
    static constexpr int SlotCount = 5;
    static constexpr const char* NotUsedText = "Not used yet";

    explicit TForm2(QWidget* parent = nullptr);

    // The memo of slot n (1 ... SlotCount), nullptr for any other n.
    QPlainTextEdit* rem(int n) const;

private:
    QPlainTextEdit* makeMemo(int n, QWidget* parent);

    QPlainTextEdit* Rem1;
    QPlainTextEdit* Rem2;
    QPlainTextEdit* Rem3;
    QPlainTextEdit* Rem4;
    QPlainTextEdit* Rem5;
};
