#pragma once

#include "gridwidget.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;

// The program's main window as plain Qt would build it: the font list, the sample box, the
// character table and the big character at the program's places, in a 764 x 481 window. Choosing
// a family shows the sample, the table and the big character in it, with every font left to Qt's
// defaults.
class BaselineWindow : public QWidget {
public:
    BaselineWindow(const QStringList& families, GridWidget::Cells cells, int samplePoints);

    QListWidget* fontList() const { return m_fonts; }

private:
    void showFamily(const QString& family);

    QListWidget* m_fonts;
    QPlainTextEdit* m_sample;
    QLabel* m_charsetLabel;
    GridWidget* m_grid;
    QPlainTextEdit* m_bigCharacter;
    QLabel* m_status;
    int m_samplePoints;
};
