#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace ovalith::platform {

// A set of characters, as a text asks for them: the characters that are drawn, without the
// controls (line breaks, tabs) and the invisible default-ignorable ones (joiners, variation
// selectors), which no font needs to have.
class CharacterSet {
public:
    CharacterSet();
    explicit CharacterSet(const QString& text);
    ~CharacterSet();
    CharacterSet(CharacterSet&& other) noexcept;
    CharacterSet& operator=(CharacterSet&& other) noexcept;
    CharacterSet(const CharacterSet&) = delete;
    CharacterSet& operator=(const CharacterSet&) = delete;

    int size() const;
    // fontconfig's FcCharSet, for the index.
    const void* handle() const { return m_set; }

private:
    void* m_set;
};

// A language or a script with the number of families that support it.
struct CoverageCount {
    QString code;
    QString name;
    int families = 0;
};

// What every installed font family covers, united over its faces: its characters, its languages,
// whether it is monospaced, whether it has a real bold and a real italic face. Everything comes
// from fontconfig's list of fonts, which it keeps in its cache: no font file is opened. A family
// is found by any of its names; the scripts are those ICU gives for its languages.
class CoverageIndex {
public:
    // Reads the fonts fontconfig knows now: the installed ones and those the program added.
    static std::shared_ptr<const CoverageIndex> build();
    ~CoverageIndex();
    CoverageIndex(const CoverageIndex&) = delete;
    CoverageIndex& operator=(const CoverageIndex&) = delete;

    // The family's place in the index, or -1 for a name no font has.
    int find(const QString& family) const;
    int familyCount() const;

    // How many of the characters the family lacks.
    int missing(int family, const CharacterSet& characters) const;
    // Whether it lacks none: answered at the first character it lacks.
    bool covers(int family, const CharacterSet& characters) const;
    // A language as fontconfig names it ("de", "zh-tw"); one without a territory takes any of its
    // territories ("zh" is met by "zh-tw").
    bool supportsLanguage(int family, const QString& language) const;
    bool supportsLanguage(int family, const QByteArray& language) const;
    // The answer of supportsLanguage for every family, by its place: worked out once for each of
    // the few hundred sets of languages the families share, so a filter need not ask each family.
    std::vector<bool> familiesSupporting(const QByteArray& language) const;
    // A script by its ICU code (USCRIPT_CYRILLIC ...).
    bool supportsScript(int family, int script) const;
    bool monospaced(int family) const;
    bool hasBold(int family) const;
    bool hasItalic(int family) const;

    // The languages and scripts that at least one family supports, each with its code, its English
    // name and its number of families, in the order of their names.
    std::vector<CoverageCount> languages() const;
    std::vector<CoverageCount> scripts() const;

    // Whether fontconfig knows the language at all, and the ICU script code of a script named by
    // its code or name ("Cyrl", "Cyrillic"), or -1.
    static bool knownLanguage(const QString& language);
    static int scriptCode(const QString& script);

    // Roughly the memory the index holds of its own, in bytes (fontconfig's cache is shared).
    std::size_t ownBytes() const;

private:
    CoverageIndex();
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace ovalith::platform
