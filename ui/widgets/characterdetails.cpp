/*
 * Shows one character as an enlarged glyph above a form of captioned, selectable lines. The
 * constructor builds the glyph view and, through addLine(), a label for each line. setFace() only
 * hands the font file to the glyph view, while showCharacter() rewrites the glyph and the lines
 * from its arguments and the Unicode data. The character is not kept here, so after a change of
 * face the glyph line stays as it was until showCharacter() is called again.
 */
#include "ui/widgets/characterdetails.h"

#include "platform/desktop/plaintext.h"
#include "platform/unicode/unicodedata.h"
#include "ui/widgets/glyphview.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

using ovalith::unicode::UnicodeData;

namespace ovalith::ui {

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

} // namespace

CharacterDetails::CharacterDetails(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_glyph = new GlyphView;
    m_glyph->setObjectName(QStringLiteral("UnicodeGlyph"));
    layout->addWidget(m_glyph);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    m_codePoint = addLine(form, "UnicodeCodePoint", QStringLiteral("Code point:"));
    m_name = addLine(form, "UnicodeName", QStringLiteral("Name:"));
    m_block = addLine(form, "UnicodeBlock", QStringLiteral("Block:"));
    m_script = addLine(form, "UnicodeScript", QStringLiteral("Script:"));
    m_category = addLine(form, "UnicodeCategory", QStringLiteral("Category:"));
    m_utf8 = addLine(form, "UnicodeUtf8", QStringLiteral("UTF-8:"));
    m_utf16 = addLine(form, "UnicodeUtf16", QStringLiteral("UTF-16:"));
    m_entity = addLine(form, "UnicodeEntity", QStringLiteral("HTML:"));
    m_glyphName = addLine(form, "UnicodeGlyphName", QStringLiteral("Glyph:"));
    layout->addStretch();
}

// The form already sits in this widget's layout, so addRow() makes this widget the parent of both
// labels; the returned pointer is for setting text, not for deleting.
QLabel* CharacterDetails::addLine(QFormLayout* form, const char* name, const QString& caption) {
    QLabel* label = platform::plainLabel();
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    form->addRow(platform::plainLabel(caption), label);
    return label;
}

void CharacterDetails::setFace(const QString& file, int faceIndex) { m_glyph->setFace(file, faceIndex); }

void CharacterDetails::showCharacter(char32_t codePoint, bool drawn, const platform::FaceGlyphs::Glyph& glyph) {
    // The drawn flag affects the enlarged glyph alone: without it the view gets 0, yet the glyph
    // line below still reports glyph.index.
    m_glyph->setGlyph(drawn ? glyph.index : 0);
    m_codePoint->setText(text(unicode::codePointLabel(codePoint)));
    m_name->setText(text(UnicodeData::name(codePoint)));
    // A negative index means the character lies in no block, so it is tested before it is used to
    // index blocks().
    const int block = UnicodeData::blockIndexOf(codePoint);
    m_block->setText(block < 0 ? QStringLiteral("No block") : text(UnicodeData::blocks()[block].name));
    m_script->setText(text(UnicodeData::scriptName(codePoint)));
    m_category->setText(QStringLiteral("%1 (%2)").arg(text(UnicodeData::categoryName(codePoint)),
                                                      text(UnicodeData::categoryCode(codePoint))));
    m_utf8->setText(text(unicode::utf8Bytes(codePoint)));
    m_utf16->setText(text(unicode::utf16Units(codePoint)));
    const std::string named = unicode::htmlEntityName(codePoint);
    const std::string numeric = unicode::numericEntity(codePoint);
    // A character without a named entity shows the numeric form alone.
    m_entity->setText(text(named.empty() ? numeric : named + "  " + numeric));
    // Index 0 is a font's missing-glyph mark, so it is tested before the name; index 36 without a
    // name reads "index 36, unnamed".
    if (glyph.index == 0)
        m_glyphName->setText(QStringLiteral("none in this font"));
    else if (glyph.name.isEmpty())
        m_glyphName->setText(QStringLiteral("index %1, unnamed").arg(glyph.index));
    else
        platform::setPlainText(m_glyphName, QStringLiteral("%1, index %2").arg(glyph.name).arg(glyph.index));
}

} // namespace ovalith::ui
