#include "ui/sampletext.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace ovalith::ui {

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

std::string sampleTextOf(const QString& boxText) {
    QString text = boxText;
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toStdString();
}

} // namespace ovalith::ui
