/*
 * Builds labels, tooltips and message boxes whose text Qt does not read as markup. Labels and
 * boxes are switched to the plain text format, which also holds for texts set later. A tooltip has
 * no such setting, so its text is escaped and wrapped in markup instead.
 */
#include "platform/desktop/plaintext.h"

#include <QLabel>

namespace ovalith::platform {

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    setPlainText(label, text);
    return label;
}

void setPlainText(QLabel* label, const QString& text) {
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

QString plainToolTip(const QString& text) {
    if (text.isEmpty())
        return {};
    // The fixed paragraph makes Qt read the result as rich text, so the escapes turn back into the
    // characters given.
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

void setPlainToolTip(QWidget* widget, const QString& text) { widget->setToolTip(plainToolTip(text)); }

std::unique_ptr<QMessageBox> plainMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                             QMessageBox::StandardButtons buttons, QWidget* parent) {
    // Built with an empty text, so that the format is set before the real text arrives.
    auto box = std::make_unique<QMessageBox>(icon, title, QString(), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    return box;
}

} // namespace ovalith::platform
