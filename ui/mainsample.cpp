/*
 * Keeps the sample box, Schrift, in step with the sample record m_sample. Each apply function
 * changes the record first and a show function then redraws the box from it, so that order
 * matters. Text also flows the other way: typedSampleText reads the box back, and m_assigningText
 * is true while code, not the user, is setting the text.
 */
#include "ui/main.h"

#include "platform/desktop/systemcolors.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/sampletext.h"

#include <QScopedValueRollback>
#include <QTextDocument>

using ovalith::ui::boxText;
using ovalith::ui::boxTextOf;

void TForm1::applyFontName(const std::string& name) {
    m_sample.applyFontName(name);
    showSampleFont();
    showFamilyInUnicodeWindow();
}

void TForm1::applySize(std::int32_t points) {
    m_sample.size = points;
    showSampleFont();
}

void TForm1::applyTextColor(ovalith::ColorValue color) {
    m_sample.textColor = color;
    showSampleColors();
}

void TForm1::applyBackgroundColor(ovalith::ColorValue color) {
    m_sample.backgroundColor = color;
    showSampleColors();
}

// A different text is assigned to Schrift, which reports the change.
void TForm1::applyText(const std::string& text) {
    if (!m_sample.applyText(text))
        return;
    if (!showSampleText()) {
        // Another text that looks the same in the box (a lone CR where CR LF was) still changed it.
        const QScopedValueRollback assigning(m_assigningText, true);
        SchriftChange();
    }
}

void TForm1::applyStyle(ovalith::StyleSet style) {
    m_sample.style = style;
    showSampleFont();
}

void TForm1::showSampleFont() {
    // The record keeps the font name it was given; shownFamily only chooses the family drawn for
    // it.
    QFont font = ovalith::ui::honestFont(shownFamily(m_sample.fontName), m_sample.size);
    font.setBold(m_sample.style & ovalith::Bold);
    font.setItalic(m_sample.style & ovalith::Italic);
    font.setUnderline(m_sample.style & ovalith::Underline);
    font.setStrikeOut(m_sample.style & ovalith::Strikeout);
    Schrift->setFont(font);
    m_sampleFontShown = true;
    showFeaturesSample();
}

void TForm1::showSampleColors() {
    // Starting from the box's own palette leaves its other colour roles as they are.
    QPalette palette = Schrift->palette();
    palette.setColor(QPalette::Base, ovalith::platform::displayColor(m_sample.backgroundColor));
    palette.setColor(QPalette::Text, ovalith::platform::displayColor(m_sample.textColor));
    Schrift->setPalette(palette);
    showFeaturesSample();
}

bool TForm1::showSampleText() {
    const QString text = boxTextOf(m_sample.text);
    // Compared in the box's form, in which two different stored texts can be equal; false tells
    // applyText that the box was not assigned and so reports nothing.
    if (text == boxText(Schrift))
        return false;
    const QScopedValueRollback assigning(m_assigningText, true);
    ovalith::ui::setBoxText(Schrift, text);
    return true;
}

std::string TForm1::typedSampleText() const { return ovalith::ui::sampleTextOf(boxText(Schrift)); }
