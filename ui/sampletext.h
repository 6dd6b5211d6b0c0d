#pragma once

#include <QString>

#include <string>

class QPlainTextEdit;

namespace ovalith::ui {

// The sample keeps its lines separated by CR LF; a text box holds paragraphs.
QString boxTextOf(const std::string& sampleText);
// What a text box holds, its paragraphs as "\n".
QString boxText(const QPlainTextEdit* box);
// A text box's text as sample text, its breaks as CR LF.
std::string sampleTextOf(const QString& boxText);

} // namespace ovalith::ui
