/*
 * Puts a comparison slot's snapshot into a memo and reads one back. putSnapshot stores values as
 * dynamic properties of the memo, beside the palette, font and text that show them. takeSnapshot
 * reads the colours, names and size from the properties, the style from the font, and the text
 * from the property or the box, depending on whether the box was edited.
 */
#include "ui/slotsnapshot.h"

#include "platform/desktop/systemcolors.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/sampletext.h"

#include <QPlainTextEdit>
#include <QVariant>

namespace ovalith::ui {

namespace {

// Writing and reading must use the same key: a property that was never set reads as 0 or an empty
// string, without any error.
constexpr const char* BackgroundProperty = "ovalithBackground";
constexpr const char* FontColorProperty = "ovalithFontColor";
constexpr const char* FontNameProperty = "ovalithFontName";
constexpr const char* FamilyProperty = "ovalithFamily";
constexpr const char* SizeProperty = "ovalithSize";
constexpr const char* TextProperty = "ovalithText";

// Changes one role in a copy of the memo's current palette, so the Base set first is still there
// after Text is set.
void setPaletteColor(QPlainTextEdit* memo, QPalette::ColorRole role, ColorValue color) {
    QPalette palette = memo->palette();
    palette.setColor(role, platform::displayColor(color));
    memo->setPalette(palette);
}

} // namespace

void putSnapshot(QPlainTextEdit* memo, const SlotSnapshot& snapshot) {
    memo->setProperty(BackgroundProperty, snapshot.background);
    setPaletteColor(memo, QPalette::Base, snapshot.background);
    memo->setProperty(FontColorProperty, snapshot.fontColor);
    setPaletteColor(memo, QPalette::Text, snapshot.fontColor);

    const QString family = displayFamily(snapshot.fontName, QString::fromStdString(snapshot.family));
    QFont font = honestFont(family, snapshot.size);
    font.setBold(snapshot.style & Bold);
    font.setItalic(snapshot.style & Italic);
    font.setUnderline(snapshot.style & Underline);
    font.setStrikeOut(snapshot.style & Strikeout);
    memo->setFont(font);
    memo->setProperty(FontNameProperty, QString::fromStdString(snapshot.fontName));
    // This is the family displayFamily settled on, not snapshot.family, so a snapshot read back
    // can name another family than the one put in.
    memo->setProperty(FamilyProperty, family);
    memo->setProperty(SizeProperty, snapshot.size);

    memo->setProperty(TextProperty, QString::fromStdString(snapshot.text));
    setBoxText(memo, boxTextOf(snapshot.text));
}

SlotSnapshot takeSnapshot(const QPlainTextEdit* memo) {
    SlotSnapshot snapshot;
    snapshot.background = memo->property(BackgroundProperty).toInt();
    snapshot.fontColor = memo->property(FontColorProperty).toInt();
    snapshot.fontName = memo->property(FontNameProperty).toString().toStdString();
    snapshot.family = memo->property(FamilyProperty).toString().toStdString();
    snapshot.size = memo->property(SizeProperty).toInt();
    const QFont font = memo->font();
    // The style has no property of its own; it is rebuilt from the font's four flags.
    snapshot.style =
        static_cast<StyleSet>((font.bold() ? Bold : 0) | (font.italic() ? Italic : 0) |
                              (font.underline() ? Underline : 0) | (font.strikeOut() ? Strikeout : 0));
    // The exported text as it was, unless the user has edited the memo since.
    const std::string exported = memo->property(TextProperty).toString().toStdString();
    const QString shown = boxText(memo);
    // An exported "a\nb" still shown as such comes back unchanged, where sampleTextOf would make
    // it "a\r\nb". Once edited to "a\nbc" it becomes "a\r\nbc".
    snapshot.text = shown == boxTextOf(exported) ? exported : sampleTextOf(shown);
    return snapshot;
}

} // namespace ovalith::ui
