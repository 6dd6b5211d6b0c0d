#pragma once

#include <QString>
#include <QStringView>
#include <QTextOption>

#include <string>

class QPlainTextEdit;

namespace ovalith::ui {

// The sample keeps its lines separated by CR LF; a text box holds paragraphs.
QString boxTextOf(const std::string& sampleText);
// What a text box holds, its paragraphs as "\n".
QString boxText(const QPlainTextEdit* box);
// A text box's text as sample text, its breaks as CR LF.
std::string sampleTextOf(const QString& boxText);

// The longest run of characters between two places where a line may break (trailing blanks not
// counted) that a text box still wraps the usual way. Two hundred even of the narrowest letters at
// the slider's smallest size are wider than the sample box, so a longer run breaks anywhere in
// either wrapping.
inline constexpr qsizetype LongestWrappedRun = 200;

// How a text box wraps a text: at word boundaries, and a word too long for a line anywhere. Qt
// measures such a word anew for each of its lines, so a text holding a run longer than
// LongestWrappedRun breaks anywhere, which costs the same for any length and differs only where
// such a run meets other words.
QTextOption::WrapMode wrapModeFor(QStringView text);
// Assigns a text to a box in the wrapping the text needs; neither the old nor the new text is laid
// out in a wrapping that is slow for it.
void setBoxText(QPlainTextEdit* box, const QString& text);

// How many characters a text put into a text box takes in the sample: one for each character,
// and two for each line break, whatever form it came in, as the sample keeps every break as CR LF.
int storedLength(QStringView text);
// The longest start of a text that takes at most `room` characters in the sample; it never ends
// within a character or within a CR LF.
QStringView storedStart(QStringView text, int room);

} // namespace ovalith::ui
