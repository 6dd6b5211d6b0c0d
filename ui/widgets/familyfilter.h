#pragma once

#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ovalith::platform {
class CoverageIndex;
class FeatureIndex;
} // namespace ovalith::platform

namespace ovalith::ui {

// What the font filter's text asks for. Besides a part of the name it may hold words of the form
// "prefix:value", each narrowing the list further:
//   has:           every character of the sample text
//   has:CHARS      every one of those characters
//   lang:CODE      a language, by fontconfig's code ("de", "zh-tw")
//   script:NAME    a script, by its code or name ("Cyrl", "Cyrillic")
//   is:mono  is:bold  is:italic  is:opened
//   feature:TAG    an OpenType feature, by its four-letter tag ("smcp", "onum", "ss01")
//   axis:TAG       a variation axis ("opsz", "wdth")
//   is:variable    any variation axis
// The other words make the name, joined by single blanks. A prefix without its value yet asks
// nothing.
struct FamilyFilter {
    QString name;
    bool sampleCharacters = false;
    QString characters;
    QString language;
    int script = -1;
    bool monospaced = false;
    bool bold = false;
    bool italic = false;
    bool opened = false;
    std::vector<std::uint32_t> features;
    std::vector<std::uint32_t> axes;
    bool variable = false;
    // What is wrong with the first word the filter does not understand, or nothing.
    QString problem;

    static FamilyFilter parse(const QString& text);

    // Whether it asks what the fonts cover, which the coverage index answers.
    bool asksCoverage() const;
    // Whether it asks the fonts' features or axes, which the feature cache answers.
    bool asksFeatures() const { return !features.empty() || !axes.empty() || variable; }
    bool asksMoreThanName() const { return asksCoverage() || asksFeatures() || opened; }
};

// The text with the word added, or taken out where it is there already.
QString toggledFilterWord(const QString& text, const QString& word);

// The words the filter knows, for the message about one it does not.
extern const QString KnownFilterWords;

// The test an entry of the font list passes: all that the filter asks beyond the name, or none
// when it asks nothing more. The coverage it asks for is looked up in the index; without one (not
// ready yet) it is not tested. "Default" stands for the window font's family, and a family the
// index does not have passes no coverage test. The sample text is read when the test is made. The
// features and axes it asks for are looked up in the feature index in the same way; the test keeps
// that index, which the feature cache may replace by a newer one meanwhile. It may be called from
// several threads at once.
std::function<bool(const QString& entry)>
familyTest(const FamilyFilter& filter, const platform::CoverageIndex* index, const QString& sampleText,
           const QSet<QString>& opened, std::shared_ptr<const platform::FeatureIndex> features = nullptr);

// The family the index has for a list entry, "Default" being the window font's.
int indexedFamily(const platform::CoverageIndex& index, const QString& entry);

} // namespace ovalith::ui
