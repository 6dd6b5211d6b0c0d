#pragma once

#include "platform/shaping/textshaper.h"

#include <QColor>
#include <QWidget>

namespace ovalith::ui {

// Text drawn as a shaper lays it out, in the sample's colours: the outlines are filled in the
// widget's own coordinates, so they are as sharp at any device pixel ratio. It shapes again when
// asked to, or when its width changes.
class ShapedSample : public QWidget {
    Q_OBJECT

public:
    explicit ShapedSample(QWidget* parent = nullptr);

    // The shaper is the caller's and must outlive the widget's use of it; none draws nothing.
    void setShaper(shaping::TextShaper* shaper);
    void setText(const QString& text);
    void setColors(const QColor& text, const QColor& background);
    // Lays the text out again with the shaper's present features and axes, and repaints.
    void relayout();

    int glyphCount() const { return m_shaped.glyphs; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    shaping::TextShaper* m_shaper = nullptr;
    QString m_text;
    QColor m_textColor{Qt::black};
    QColor m_background{Qt::white};
    shaping::ShapedText m_shaped;
};

} // namespace ovalith::ui
