#include "ui/widgets/sampletext.h"

#include <QPlainTextEdit>
#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace ovalith::ui {

namespace {

// One character or line break of a text: its length in the text and in the sample.
struct Piece {
    qsizetype length;
    int stored;
};

// A text box turns each of these into a paragraph break, and keeps a line separator as it is; all
// are CR LF in the sample. The last two are the marks its documents use for frames.
bool isLineBreak(QChar character) {
    return character == QLatin1Char('\n') || character == QLatin1Char('\r') ||
           character == QChar::ParagraphSeparator || character == QChar::LineSeparator ||
           character == QChar(0xFDD0) || character == QChar(0xFDD1);
}

Piece pieceAt(QStringView text, qsizetype at) {
    const QChar character = text[at];
    const bool hasNext = at + 1 < text.size();
    if (character == QLatin1Char('\r') && hasNext && text[at + 1] == QLatin1Char('\n'))
        return {2, 2};
    if (isLineBreak(character))
        return {1, 2};
    if (character.isHighSurrogate() && hasNext && text[at + 1].isLowSurrogate())
        return {2, 1};
    return {1, 1};
}

} // namespace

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

QTextOption::WrapMode wrapModeFor(QStringView text) {
    if (text.size() <= LongestWrappedRun)
        return QTextOption::WrapAtWordBoundaryOrAnywhere;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text.data(), text.size());
    qsizetype runStart = 0;
    for (qsizetype at = breaks.toNextBoundary(); at != -1; at = breaks.toNextBoundary()) {
        qsizetype runEnd = at;
        while (runEnd > runStart && text[runEnd - 1].isSpace())
            --runEnd;
        if (runEnd - runStart > LongestWrappedRun)
            return QTextOption::WrapAnywhere;
        runStart = at;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

void setBoxText(QPlainTextEdit* box, const QString& text) {
    const QTextOption::WrapMode wrapping = wrapModeFor(text);
    // Breaking anywhere is quick for any text, so the box takes it on before the text changes and
    // leaves it after.
    if (wrapping == QTextOption::WrapAnywhere)
        box->setWordWrapMode(wrapping);
    box->setPlainText(text);
    box->setWordWrapMode(wrapping);
}

int storedLength(QStringView text) {
    int length = 0;
    for (qsizetype at = 0; at < text.size();) {
        const Piece piece = pieceAt(text, at);
        length += piece.stored;
        at += piece.length;
    }
    return length;
}

QStringView storedStart(QStringView text, int room) {
    int used = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const Piece piece = pieceAt(text, at);
        if (used + piece.stored > room)
            break;
        used += piece.stored;
        at += piece.length;
    }
    return text.first(at);
}

} // namespace ovalith::ui
