#pragma once

#include "model/colorvalue.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ovalith::ui {

// A colour as its decimal red, green and blue, e.g. "255, 128, 0".
QString rgbText(const QColor& color);
// A colour as its code, red first, e.g. "Hex: #FF8000".
QString hexText(const QColor& color);

} // namespace ovalith::ui

// The statistics window: the sample's text and background colours as taken when it was last shown.
class TForm3 : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);

    // Fills the four boxes from the two colours, then shows the window or brings it to the front.
    void showColors(ovalith::ColorValue text, ovalith::ColorValue background);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ButtonStatClick();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* StatTRGB;
    QLineEdit* StatTHEX;
    QLineEdit* StatBRGB;
    QLineEdit* StatBHEX;
    QPushButton* ButtonStat;
};
