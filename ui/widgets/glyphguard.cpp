#include "ui/widgets/glyphguard.h"

#include "platform/fonts/glyphcheck.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>

namespace ovalith::ui {

std::vector<char32_t> failingGlyphs(const QFont& font, std::span<const char32_t> characters) {
    if (characters.empty())
        return {};
    platform::GlyphCheck& check = platform::GlyphCheck::shared();
    QString family = font.family();
    if (check.drawnFaces(family, font.bold(), font.italic()).empty())
        family = QFontInfo(font).family();
    return check.failingInFamily(family, font.bold(), font.italic(), characters);
}

std::vector<char32_t> charactersOf(const QString& text) {
    std::vector<char32_t> characters;
    characters.reserve(static_cast<std::size_t>(text.size()));
    for (const char32_t character : text.toUcs4())
        characters.push_back(character);
    return characters;
}

QList<QTextLayout::FormatRange> replacedGlyphs(const QFont& font, const QString& text) {
    const std::vector<char32_t> failing = failingGlyphs(font, charactersOf(text));
    QList<QTextLayout::FormatRange> ranges;
    if (failing.empty())
        return ranges;
    QTextCharFormat replaced;
    replaced.setFontFamilies({QApplication::font().family()});
    for (qsizetype at = 0; at < text.size();) {
        const bool pair = text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate();
        const int length = pair ? 2 : 1;
        const char32_t character = pair ? QChar::surrogateToUcs4(text[at], text[at + 1]) : text[at].unicode();
        if (std::binary_search(failing.begin(), failing.end(), character))
            ranges.append({static_cast<int>(at), length, replaced});
        at += length;
    }
    return ranges;
}

GlyphGuard::GlyphGuard(QPlainTextEdit* box) : QSyntaxHighlighter(box->document()), m_box(box) {
    box->installEventFilter(this);
    // A font added for the run may be the one the box's font named all along, drawn in a
    // substitute until then: the text is laid out again, and so finds it. Qt reports the change
    // while the font is being added, before the program knows its bytes and so its glyphs.
    connect(
        qGuiApp, &QGuiApplication::fontDatabaseChanged, this,
        [this] {
            followFont();
            m_box->document()->markContentsDirty(0, m_box->document()->characterCount());
        },
        Qt::QueuedConnection);
    followFont();
}

bool GlyphGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::FontChange)
        followFont();
    return QSyntaxHighlighter::eventFilter(watched, event);
}

// The blocks are formatted again only where a character is, or was, drawn in another font; for
// any other font the layout that the font change makes anyway is all there is.
void GlyphGuard::followFont() {
    const bool failing = !failingGlyphs(m_box->font(), charactersOf(m_box->toPlainText())).empty();
    if (!failing && !m_replacing)
        return;
    m_replacing = false;
    rehighlight();
}

void GlyphGuard::highlightBlock(const QString& text) {
    const QList<QTextLayout::FormatRange> ranges = replacedGlyphs(m_box->font(), text);
    if (ranges.isEmpty())
        return;
    m_replacing = true;
    for (const QTextLayout::FormatRange& range : ranges)
        setFormat(range.start, range.length, range.format);
}

} // namespace ovalith::ui
