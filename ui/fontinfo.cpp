/*
 * Shows what the font files of one family say about themselves, in a scrolling form of captioned,
 * selectable fields. The constructor builds the empty fields; showFamily reads the information,
 * has fill write it into them and only then brings up the window. Each fill rewrites every field,
 * so nothing of the family shown before remains. Values that are missing appear as a dash, except
 * for the error line, which is hidden, and the licence box, which stays empty.
 */
#include "ui/fontinfo.h"

#include "model/textencoding.h"
#include "platform/desktop/plaintext.h"
#include "platform/desktop/services.h"
#include "ui/widgets/guardedtextedit.h"
#include "ui/windowsetup.h"

#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <array>

namespace {

// One entry for each value of an 8-bit character code; it sizes the table and is also the total
// named in the character map field.
constexpr int MapCodes = 256;

// One line per file, with the size grouped as the user's locale does it. No files give an empty
// text, which orNone then turns into a dash.
QString filesText(const QList<ovalith::platform::FontFileEntry>& files) {
    QStringList lines;
    const QLocale locale;
    for (const auto& file : files)
        lines.append(QStringLiteral("%1 (%2, %3 bytes)")
                         .arg(QDir::toNativeSeparators(file.path),
                              file.format.isEmpty() ? QStringLiteral("unknown format") : file.format,
                              locale.toString(file.bytes)));
    return lines.join(QLatin1Char('\n'));
}

// The dash tells a reader that the value is missing, where an empty field could look like a fault
// of the window.
QString orNone(const QString& text) { return text.isEmpty() ? QStringLiteral("—") : text; }

} // namespace

TFontInfo::TFontInfo(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("FontInfo"));
    setWindowTitle(QStringLiteral("Font information"));
    resize(560, 520);

    auto* fields = new QWidget;
    auto* form = new QFormLayout(fields);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The empty caption gives the error the full width of the form.
    m_error = addField(form, "InfoError", {});
    m_error->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_family = addField(form, "InfoFamily", QStringLiteral("Family:"));
    m_files = addField(form, "InfoFiles", QStringLiteral("Files:"));
    m_styles = addField(form, "InfoStyles", QStringLiteral("Styles:"));
    m_version = addField(form, "InfoVersion", QStringLiteral("Version:"));
    m_designer = addField(form, "InfoDesigner", QStringLiteral("Designer:"));
    m_manufacturer = addField(form, "InfoManufacturer", QStringLiteral("Manufacturer:"));
    m_copyright = addField(form, "InfoCopyright", QStringLiteral("Copyright:"));
    m_vendorUrl = addField(form, "InfoVendorUrl", QStringLiteral("Vendor URL:"));
    m_licenceUrl = addField(form, "InfoLicenceUrl", QStringLiteral("Licence URL:"));
    m_glyphs = addField(form, "InfoGlyphs", QStringLiteral("Glyphs:"));
    m_mapCodes = addField(form, "InfoMapCodes", QStringLiteral("Character map:"));
    m_scripts = addField(form, "InfoScripts", QStringLiteral("Scripts:"));
    m_languages = addField(form, "InfoLanguages", QStringLiteral("Languages:"));
    m_features = addField(form, "InfoFeatures", QStringLiteral("OpenType features:"));
    m_axes = addField(form, "InfoAxes", QStringLiteral("Variation axes:"));
    m_instances = addField(form, "InfoInstances", QStringLiteral("Named instances:"));
    // A licence can run to many pages, so it gets a box that scrolls by itself instead of a label
    // that would stretch the form.
    m_licence = new ovalith::ui::GuardedTextEdit;
    m_licence->setObjectName(QStringLiteral("InfoLicence"));
    m_licence->setReadOnly(true);
    // Set after setReadOnly, which chooses the interaction flags itself and would undo the
    // selection by keyboard.
    m_licence->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_licence->setMinimumHeight(80);
    form->addRow(ovalith::platform::plainLabel(QStringLiteral("Licence:")), m_licence);

    auto* scroll = new QScrollArea;
    scroll->setWidget(fields);
    // Lets the form follow the window's width, so that long values wrap instead of needing a
    // horizontal scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
}

// Makes a field, adds it to the form and returns it for fill to write to; the form's widget owns
// it. The name is the object name by which the field can be found.
QLabel* TFontInfo::addField(QFormLayout* form, const char* name, const QString& caption) {
    QLabel* field = ovalith::platform::plainLabel();
    field->setObjectName(QLatin1String(name));
    field->setWordWrap(true);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (caption.isEmpty())
        form->addRow(field);
    else
        form->addRow(ovalith::platform::plainLabel(caption), field);
    return field;
}

// Gives the characters that the 256 codes stand for in Windows-1252. They are not simply the code
// values: code 128, for example, is the euro sign, U+20AC.
ovalith::platform::MapCharacters TFontInfo::mapCharacters() {
    // Built on the first call and kept until the program ends. It has to be static, because the
    // result carries only a pointer to the table and its length.
    static const std::array<char32_t, MapCodes> characters = [] {
        std::array<char32_t, MapCodes> map{};
        for (int code = 0; code < MapCodes; ++code)
            map[static_cast<std::size_t>(code)] =
                ovalith::windows1252ToUnicode(static_cast<unsigned char>(code));
        return map;
    }();
    return {characters.data(), MapCodes};
}

void TFontInfo::showFamily(const QString& family) {
    // Read anew on each call and before the window is raised, so the window comes up with the new
    // family's values.
    fill(ovalith::platform::readFontInformation(family, mapCharacters()));
    ovalith::ui::showAndRaise(this);
}

// Writes all fields from one reading, whether it succeeded or not; the family, files and styles
// are shown as far as they were found even beside an error.
void TFontInfo::fill(const ovalith::platform::FontInformation& information) {
    setWindowTitle(QStringLiteral("Font information: ") + information.family);
    m_error->setText(information.error.isEmpty() ? QString()
                                                 : ovalith::platform::errorBoxText(information.error));
    m_error->setVisible(!information.error.isEmpty());
    m_family->setText(information.family);
    m_files->setText(orNone(filesText(information.files)));
    m_styles->setText(orNone(information.styles.join(QStringLiteral(", "))));
    m_version->setText(orNone(information.version));
    m_designer->setText(orNone(information.designer));
    m_manufacturer->setText(orNone(information.manufacturer));
    m_copyright->setText(orNone(information.copyright));
    m_vendorUrl->setText(orNone(information.vendorUrl));
    m_licenceUrl->setText(orNone(information.licenceUrl));
    // After an error the two counts below say nothing about the font, so they show a dash instead
    // of a number that could be taken for a real one.
    const bool tablesRead = information.error.isEmpty();
    m_glyphs->setText(tablesRead ? QLocale().toString(static_cast<qlonglong>(information.glyphs)) : orNone({}));
    // With 224 codes found this reads "224 of the 256 codes have a glyph".
    m_mapCodes->setText(
        tablesRead
            ? QStringLiteral("%1 of the %2 codes have a glyph").arg(information.mapCodesWithGlyph).arg(MapCodes)
            : orNone({}));
    m_scripts->setText(orNone(information.scripts.join(QStringLiteral(", "))));
    m_languages->setText(orNone(information.languages.join(QLatin1Char(' '))));
    // Features and axes get a line for each entry, while styles, scripts and instances run on,
    // separated by commas.
    m_features->setText(orNone(information.features.join(QLatin1Char('\n'))));
    m_axes->setText(orNone(information.axes.join(QLatin1Char('\n'))));
    m_instances->setText(orNone(information.instances.join(QStringLiteral(", "))));
    // Set as plain text, so anything in the licence that looks like markup is shown as it is
    // written.
    m_licence->setPlainText(information.licence);
}
