#pragma once

#include "platform/fonts/faceglyphs.h"

#include <QWidget>

class QFormLayout;
class QLabel;

namespace ovalith::ui {

class GlyphView;

// The picked character enlarged in the family's own glyph, with what Unicode and the font tell of
// it: code point, name, block, script, general category, its UTF-8 and UTF-16 forms, its HTML
// entity, and the font's glyph index and name. Every line can be selected and copied.
class CharacterDetails : public QWidget {
    Q_OBJECT

public:
    explicit CharacterDetails(QWidget* parent = nullptr);

    // The face the enlarged glyph is drawn from.
    void setFace(const QString& file, int faceIndex);
    void showCharacter(char32_t codePoint, bool drawn, const platform::FaceGlyphs::Glyph& glyph);

private:
    QLabel* addLine(QFormLayout* form, const char* name, const QString& caption);

    GlyphView* m_glyph;
    QLabel* m_codePoint;
    QLabel* m_name;
    QLabel* m_block;
    QLabel* m_script;
    QLabel* m_category;
    QLabel* m_utf8;
    QLabel* m_utf16;
    QLabel* m_entity;
    QLabel* m_glyphName;
};

} // namespace ovalith::ui
