/*
 * Formats colours as decimal and hexadecimal text and shows the sample's two colours that way in a
 * small fixed window. The constructor places everything by hand at fixed positions, then fits the
 * texts to the space they have. showColors resolves each colour value once and fills a decimal and
 * a hexadecimal box from the result. The window is hidden, not destroyed, by its button, so the
 * same object serves the next showColors.
 */
#include "ui/statistic.h"

#include "platform/desktop/plaintext.h"
#include "platform/desktop/systemcolors.h"
#include "ui/widgets/boundedlineedit.h"
#include "ui/widgets/textfit.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ovalith::ui {

QString rgbText(const QColor& color) {
    return QStringLiteral("%1, %2, %3").arg(color.red()).arg(color.green()).arg(color.blue());
}

QString hexText(const QColor& color) {
    const auto twoDigits = [](int component) {
        // Pads to two digits, so that each component keeps its place in the code: 5 gives "05" and
        // 10 gives "0a".
        return QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0'));
    };
    // Only the digits are put in upper case; the "Hex: #" before them stays as it is.
    return QStringLiteral("Hex: #") +
           (twoDigits(color.red()) + twoDigits(color.green()) + twoDigits(color.blue())).toUpper();
}

} // namespace ovalith::ui

namespace {

using ovalith::platform::displayColor;
using ovalith::platform::readableTextColor;

constexpr QSize ClientSize(107, 217);
// In the coordinates of the screen, not of the parent, as this is a window of its own.
constexpr QPoint WindowPosition(191, 146);
constexpr QSize BoxSize(89, 21);

// The texts a box shows at their widest: three components of three digits, or a code of six, of one
// digit throughout, so that the widest digit of any font counts.
QStringList widestColorTexts() {
    QStringList texts;
    // The ten decimal digits give two texts each and the six letters one, 26 in all. For 8 they
    // are "888, 888, 888" and "Hex: #888888"; the first is no real colour, but serves for
    // measuring.
    for (const QChar digit : QStringLiteral("0123456789ABCDEF")) {
        const QString three(3, digit);
        if (digit.isDigit())
            texts.append(three + QStringLiteral(", ") + three + QStringLiteral(", ") + three);
        texts.append(QStringLiteral("Hex: #") + QString(6, digit));
    }
    return texts;
}

} // namespace

// Owned by the main window as a dialog, so it gets no task-bar entry of its own.
TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    ovalith::ui::setUpFixedWindow(this, QStringLiteral("Form3"), QStringLiteral("Stats"), ClientSize,
                                  ovalith::clInfoBk);
    move(WindowPosition);
    // The labels draw with WindowText, the boxes with Text on Base, which is why the boxes get a
    // palette of their own below.
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText,
                    readableTextColor(displayColor(ovalith::clInfoText), displayColor(ovalith::clInfoBk)));
    setPalette(colors);

    const auto makeLabel = [this](const char* name, const char* text, QPoint position) {
        QLabel* label = ovalith::platform::plainLabel(QString::fromLatin1(text), this);
        label->setObjectName(QString::fromLatin1(name));
        label->move(position);
        // No layout manages the labels, so each must take the size of its text here.
        label->adjustSize();
        return label;
    };
    // Taken after setPalette, so the boxes start from the window's changed colours and differ only
    // in Base and Text. Their text colour is worked out anew because it stands on another
    // background.
    QPalette boxColors = palette();
    boxColors.setColor(QPalette::Base, displayColor(ovalith::clBtnHighlight));
    boxColors.setColor(QPalette::Text, readableTextColor(displayColor(ovalith::clInfoText),
                                                         displayColor(ovalith::clBtnHighlight)));
    const auto makeBox = [this, &boxColors](const char* name, QPoint position, const char* accessibleName,
                                            const char* description) {
        auto* box = new ovalith::ui::BoundedLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(QString::fromLatin1(accessibleName));
        box->setAccessibleDescription(QString::fromLatin1(description));
        box->setGeometry(QRect(position, BoxSize));
        box->setPalette(boxColors);
        return box;
    };

    Label1 = makeLabel("Label1", "Textcolor (RGB):", {8, 7});
    Label2 = makeLabel("Label2", "Background (RGB)", {9, 103});
    Label3 = makeLabel("Label3", "Textcolor (HEX):", {8, 56});
    Label4 = makeLabel("Label4", "Background (HEX)", {10, 149});
    StatTRGB = makeBox("StatTRGB", {10, 25}, "Text colour (RGB)",
                       "The sample's text colour as decimal red, green and blue");
    StatTHEX = makeBox("StatTHEX", {10, 70}, "Text colour (hex)",
                       "The sample's text colour as a hexadecimal colour code");
    StatBRGB = makeBox("StatBRGB", {10, 120}, "Background (RGB)",
                       "The sample's background colour as decimal red, green and blue");
    StatBHEX = makeBox("StatBHEX", {10, 165}, "Background (hex)",
                       "The sample's background colour as a hexadecimal colour code");
    ButtonStat = new QPushButton(QStringLiteral("Close"), this);
    ButtonStat->setObjectName(QStringLiteral("ButtonStat"));
    ButtonStat->setGeometry(10, 195, 89, 18);
    ovalith::ui::fitTexts({Label1, Label2, Label3, Label4});
    // The boxes are still empty here, so they are fitted to the widest texts they may get rather
    // than to what they hold. This way the fit need not be repeated when showColors changes the
    // texts.
    ovalith::ui::fitTexts({StatTRGB, StatTHEX, StatBRGB, StatBHEX}, widestColorTexts());
    ovalith::ui::fitTexts({ButtonStat});

    // Each call starts from the widget the one before ended with; in another order the chain would
    // not hold together.
    setTabOrder(StatTRGB, StatTHEX);
    setTabOrder(StatTHEX, StatBRGB);
    setTabOrder(StatBRGB, StatBHEX);
    setTabOrder(StatBHEX, ButtonStat);

    connect(ButtonStat, &QPushButton::clicked, this, &TForm3::ButtonStatClick);
}

void TForm3::showColors(ovalith::ColorValue text, ovalith::ColorValue background) {
    // A system colour is resolved at this moment, and both boxes of a pair are filled from the
    // same QColor, so they agree. The boxes keep these texts until the next call.
    const QColor textColor = displayColor(text);
    StatTRGB->setText(ovalith::ui::rgbText(textColor));
    StatTHEX->setText(ovalith::ui::hexText(textColor));
    const QColor backgroundColor = displayColor(background);
    StatBRGB->setText(ovalith::ui::rgbText(backgroundColor));
    StatBHEX->setText(ovalith::ui::hexText(backgroundColor));
    ovalith::ui::showAndRaise(this);
}

// Only "Close" hides this window: a close asked for by the window manager (its menu, Alt+F4) is
// refused, while the closing of all windows when the program ends still goes through.
void TForm3::closeEvent(QCloseEvent* event) {
    // An event is spontaneous when it comes from the window system; a close() called by the
    // program is not, and keeps its default acceptance.
    if (event->spontaneous())
        event->ignore();
}

// Hiding sends no close event, so the refusal in closeEvent does not stand in the way.
void TForm3::ButtonStatClick() { hide(); }
