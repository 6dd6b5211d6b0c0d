#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QLabel;
class QWidget;

namespace ovalith::platform {

// Every text that comes from outside the program is shown as typed, never as markup: family and style
// names, file names and paths, a font's own fields, and every message that quotes one. Qt reads a text
// that merely looks like markup as rich text in a label, a tooltip and a message box, and obeys it: an
// "<img src=...>" in a family name opens and reads the file it names (a named pipe blocks the program
// for good, /dev/zero fills its memory), "<b>" shows bold. So every label, tooltip and message box of the
// program gets its text through these functions, in every window, new ones included; a test walks all
// windows and fails on a label or a message box that does not show plain text. Window titles, list
// entries, line edits, text boxes and the status bar never read markup.
//
// A label, which shows its text plain however it is set later.
QLabel* plainLabel(const QString& text = {}, QWidget* parent = nullptr);
void setPlainText(QLabel* label, const QString& text);
// A tooltip shows rich text when its text looks like it: the text escaped, its blanks and line breaks
// kept. An empty text gives no tooltip.
QString plainToolTip(const QString& text);
void setPlainToolTip(QWidget* widget, const QString& text);
// A message box whose text is plain.
std::unique_ptr<QMessageBox> plainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons, QWidget* parent);

} // namespace ovalith::platform
