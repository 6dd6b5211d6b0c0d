#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

// Where each line of a one-paragraph text starts, laid out as a text box of that font, line width
// and text options would lay it out in the wrapping given.
inline QList<int> lineStarts(const QString& text, const QFont& font, qreal lineWidth, QTextOption option,
                             QTextOption::WrapMode wrapping) {
    option.setWrapMode(wrapping);
    QTextLayout layout(text, font);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QList<int> starts;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        starts << line.textStart();
    }
    layout.endLayout();
    return starts;
}

inline QList<int> lineStarts(const QTextLayout& layout) {
    QList<int> starts;
    for (int index = 0; index < layout.lineCount(); ++index)
        starts << layout.lineAt(index).textStart();
    return starts;
}
