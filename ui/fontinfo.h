#pragma once

#include "platform/fonts/fontinfo.h"

#include <QWidget>

class QFormLayout;
class QLabel;
class QPlainTextEdit;

// The font information window: what fontconfig and a family's own tables tell of it. Every text
// can be selected and copied.
class TFontInfo : public QWidget {
    Q_OBJECT

public:
    explicit TFontInfo(QWidget* parent = nullptr);

    // Reads the family's information, shows it, and shows the window or brings it to the front.
    void showFamily(const QString& family);

    // The characters of the character map's 256 codes, as it shows them.
    static ovalith::platform::MapCharacters mapCharacters();

private:
    void fill(const ovalith::platform::FontInformation& information);
    QLabel* addField(QFormLayout* form, const char* name, const QString& caption);

    QLabel* m_error;
    QLabel* m_family;
    QLabel* m_files;
    QLabel* m_styles;
    QLabel* m_version;
    QLabel* m_designer;
    QLabel* m_manufacturer;
    QLabel* m_copyright;
    QLabel* m_vendorUrl;
    QLabel* m_licenceUrl;
    QLabel* m_glyphs;
    QLabel* m_mapCodes;
    QLabel* m_scripts;
    QLabel* m_languages;
    QLabel* m_features;
    QLabel* m_axes;
    QLabel* m_instances;
    QPlainTextEdit* m_licence;
};
