#pragma once

#include <QFont>
#include <QSyntaxHighlighter>
#include <QTextLayout>

#include <span>
#include <vector>

class QPlainTextEdit;

namespace ovalith::ui {

// The characters, of those given, whose glyphs FreeType cannot draw in the face the font is drawn
// in, ascending: Qt's painter must never be handed them. A family that no font has is drawn in
// the one Qt substitutes, which is checked instead.
std::vector<char32_t> failingGlyphs(const QFont& font, std::span<const char32_t> characters);

// The code points of a text.
std::vector<char32_t> charactersOf(const QString& text);

// The formats that draw the characters of a text whose glyphs the font cannot draw in the
// window's font instead; none for a font that draws them all.
QList<QTextLayout::FormatRange> replacedGlyphs(const QFont& font, const QString& text);

// Keeps the glyphs that FreeType cannot draw in a text box's font from Qt's painter: the characters
// they stand for are drawn in the window's font instead, the rest as before. It follows the box's
// text and font; a font whose glyphs all draw costs a lookup for each change.
class GlyphGuard : public QSyntaxHighlighter {
    Q_OBJECT

public:
    explicit GlyphGuard(QPlainTextEdit* box);

    // Whether some character of the box's text is drawn in the window's font for now.
    bool replacing() const { return m_replacing; }

protected:
    void highlightBlock(const QString& text) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFont();

    QPlainTextEdit* m_box;
    bool m_replacing = false;
};

} // namespace ovalith::ui
