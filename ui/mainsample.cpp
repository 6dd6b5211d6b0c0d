#include "ui/main.h"

#include "platform/systemcolors.h"
#include "ui/displayfont.h"
#include "ui/limitedtextedit.h"

#include <QScopedValueRollback>
#include <QTextDocument>

namespace {

// The sample keeps its lines separated by CR LF; the box holds paragraphs.
QString boxTextOf(const std::string& sampleText) {
    QString text = QString::fromStdString(sampleText);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// The raw text keeps what the user typed (a no-break space stays one); only its breaks are mapped.
QString boxText(const QPlainTextEdit* box) {
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

void TForm1::applyFontName(const std::string& name) {
    m_sample.applyFontName(name);
    showSampleFont();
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
    QFont font = ovalith::ui::honestFont(ovalith::ui::displayFamily(m_sample.fontName), m_sample.size);
    font.setBold(m_sample.style & ovalith::Bold);
    font.setItalic(m_sample.style & ovalith::Italic);
    font.setUnderline(m_sample.style & ovalith::Underline);
    font.setStrikeOut(m_sample.style & ovalith::Strikeout);
    Schrift->setFont(font);
}

void TForm1::showSampleColors() {
    QPalette palette = Schrift->palette();
    palette.setColor(QPalette::Base, ovalith::platform::displayColor(m_sample.backgroundColor));
    palette.setColor(QPalette::Text, ovalith::platform::displayColor(m_sample.textColor));
    Schrift->setPalette(palette);
}

bool TForm1::showSampleText() {
    const QString text = boxTextOf(m_sample.text);
    if (text == boxText(Schrift))
        return false;
    const QScopedValueRollback assigning(m_assigningText, true);
    Schrift->setPlainText(text);
    return true;
}

std::string TForm1::typedSampleText() const {
    QString text = boxText(Schrift);
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}
