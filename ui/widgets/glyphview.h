#pragma once

#include "ui/widgets/glyphimages.h"

#include <QWidget>

namespace ovalith::ui {

// One glyph of a face, enlarged and centred, drawn by FreeType from the face's file: a glyph the
// face does not have is never drawn from another font.
class GlyphView : public QWidget {
    Q_OBJECT

public:
    static constexpr int GlyphPixels = 72;

    explicit GlyphView(QWidget* parent = nullptr);

    void setFace(const QString& file, int faceIndex);
    // The glyph shown, 0 for none.
    void setGlyph(unsigned glyph);
    unsigned glyph() const { return m_glyph; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GlyphImages m_images{1};
    unsigned m_glyph = 0;
};

} // namespace ovalith::ui
