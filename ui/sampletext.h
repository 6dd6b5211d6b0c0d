#pragma once

#include <QString>
#include <QStringView>

#include <string>

class QPlainTextEdit;

namespace ovalith::ui {

// The sample keeps its lines separated by CR LF; a text box holds paragraphs.
QString boxTextOf(const std::string& sampleText);
// What a text box holds, its paragraphs as "\n".
QString boxText(const QPlainTextEdit* box);
// A text box's text as sample text, its breaks as CR LF.
std::string sampleTextOf(const QString& boxText);

// How many characters a text put into a text box takes in the sample: one for each character,
// and two for each line break, whatever form it came in, as the sample keeps every break as CR LF.
int storedLength(QStringView text);
// The longest start of a text that takes at most `room` characters in the sample; it never ends
// within a character or within a CR LF.
QStringView storedStart(QStringView text, int room);

} // namespace ovalith::ui
