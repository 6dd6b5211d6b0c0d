/*
 * Turns the filter's text into a FamilyFilter, and that into a test for the entries of a font
 * list. parse splits the text at white space, hands words with a letters-only prefix to applyWord
 * and makes the name from the rest. Only the first problem is kept, yet parsing goes on, and an
 * unusable tag or script is stored as a value no family meets. familyTest works out once what does
 * not depend on the entry, then returns a function that checks the cheap conditions first and
 * leaves the coverage lookups for last.
 */
#include "ui/widgets/familyfilter.h"

#include "platform/fonts/coverageindex.h"
#include "platform/fonts/featurecache.h"
#include "platform/fonts/fontfamilies.h"

#include <QApplication>
#include <QFont>
#include <QRegularExpression>

#include <memory>

namespace ovalith::ui {

const QString KnownFilterWords = QStringLiteral("has:, has:CHARS, lang:CODE, script:NAME, is:mono, is:bold, "
                                                "is:italic, is:opened, feature:TAG, axis:TAG, is:variable");

namespace {

const QRegularExpression& wordSpaces() {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return spaces;
}

// A word that looks like a prefix: letters followed by a colon.
bool looksLikePrefixed(const QString& word, qsizetype colon) {
    // The position is -1 for a word without a colon and 0 for one that starts with it; both count
    // as part of the name.
    if (colon <= 0)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        if (!word[i].isLetter())
            return false;
    }
    return true;
}

QString unknownWord(const QString& word) {
    return QStringLiteral("The filter does not know \"%1\"; it knows %2").arg(word, KnownFilterWords);
}

// A feature's or axis's tag, as the font's tables spell it: four characters.
void addTag(FamilyFilter& filter, std::vector<std::uint32_t>& tags, const QString& word, const QString& value) {
    // Zero means the value cannot be read as a tag.
    const std::uint32_t tag = platform::tagNumber(value);
    if (tag != 0) {
        tags.push_back(tag);
        return;
    }
    if (filter.problem.isEmpty())
        filter.problem = QStringLiteral("\"%1\" needs a tag of four letters or digits, such as %2")
                             .arg(word, word.startsWith(QLatin1String("axis"), Qt::CaseInsensitive)
                                            ? QStringLiteral("axis:opsz")
                                            : QStringLiteral("feature:smcp"));
    // A tag no font can have is met by no family.
    tags.push_back(0);
}

// Applies one prefixed word; false when the prefix is none of the filter's.
bool applyWord(FamilyFilter& filter, const QString& word, const QString& prefix, const QString& value) {
    const bool known = prefix == QLatin1String("has") || prefix == QLatin1String("lang") ||
                       prefix == QLatin1String("script") || prefix == QLatin1String("is") ||
                       prefix == QLatin1String("feature") || prefix == QLatin1String("axis");
    // A word still being typed ("lang:") asks nothing yet.
    if (known && value.isEmpty() && prefix != QLatin1String("has"))
        return true;
    if (prefix == QLatin1String("has")) {
        // A bare "has:" asks for the sample text, while the characters of several words add up:
        // "has:ab has:cd" asks for "abcd".
        if (value.isEmpty())
            filter.sampleCharacters = true;
        else
            filter.characters += value;
    } else if (prefix == QLatin1String("lang")) {
        if (!platform::CoverageIndex::knownLanguage(value) && filter.problem.isEmpty())
            filter.problem = QStringLiteral("No language \"%1\" is known to fontconfig").arg(value);
        // There is one language and one script, so a later word replaces an earlier one. The value
        // is stored even when unknown, so that the filter still asks for coverage.
        filter.language = value;
    } else if (prefix == QLatin1String("script")) {
        // The lookup is negative for an unknown script, but -1 in this field means that no script
        // was asked for. A failure is therefore moved to -2 below; left at -1 it would drop the
        // condition.
        filter.script = platform::CoverageIndex::scriptCode(value);
        if (filter.script < 0 && filter.problem.isEmpty())
            filter.problem = QStringLiteral("No script \"%1\" is known (try a code such as Cyrl or a name "
                                            "such as Cyrillic)")
                                 .arg(value);
        // An unknown script is met by no family, as an unknown language.
        if (filter.script < 0)
            filter.script = -2;
    } else if (prefix == QLatin1String("is")) {
        if (value == QLatin1String("mono"))
            filter.monospaced = true;
        else if (value == QLatin1String("bold"))
            filter.bold = true;
        else if (value == QLatin1String("italic"))
            filter.italic = true;
        else if (value == QLatin1String("opened"))
            filter.opened = true;
        else if (value == QLatin1String("variable"))
            filter.variable = true;
        else if (filter.problem.isEmpty())
            filter.problem = unknownWord(word);
    } else if (prefix == QLatin1String("feature")) {
        addTag(filter, filter.features, word, value);
    } else if (prefix == QLatin1String("axis")) {
        addTag(filter, filter.axes, word, value);
    } else {
        // The caller reports the unknown prefix, which keeps this function to the words it knows.
        return false;
    }
    return true;
}

// Whether the family has every feature and axis the filter asks.
bool hasFeatures(const FamilyFilter& filter, const platform::FeatureIndex& index, const QString& family) {
    if (filter.variable && !index.isVariable(family))
        return false;
    for (std::uint32_t tag : filter.features)
        if (!index.hasFeature(family, tag))
            return false;
    for (std::uint32_t tag : filter.axes)
        if (!index.hasAxis(family, tag))
            return false;
    return true;
}

} // namespace

// As an example, "Noto  LANG:de Sans" gives the language "de" and the name "Noto Sans". An unknown
// prefixed word such as "foo:bar" is left out of the name too and only sets the problem.
FamilyFilter FamilyFilter::parse(const QString& text) {
    FamilyFilter filter;
    QStringList nameWords;
    bool prefixed = false;
    for (const QString& word : text.split(wordSpaces(), Qt::SkipEmptyParts)) {
        const qsizetype colon = word.indexOf(QLatin1Char(':'));
        if (!looksLikePrefixed(word, colon)) {
            nameWords.append(word);
            continue;
        }
        prefixed = true;
        // applyWord stands first in the condition because it must run for each prefixed word, even
        // when a problem is already noted. The prefix is lowered but the value keeps its case, so
        // "IS:mono" is understood and "is:Mono" is not.
        if (!applyWord(filter, word, word.left(colon).toLower(), word.mid(colon + 1)) &&
            filter.problem.isEmpty())
            filter.problem = unknownWord(word);
    }
    // A plain name is kept as typed, blanks and all.
    filter.name = prefixed ? nameWords.join(QLatin1Char(' ')) : text;
    return filter;
}

bool FamilyFilter::asksCoverage() const {
    // The script is compared with -1 rather than tested for being negative, so that the -2 of an
    // unknown script still counts as a question.
    return sampleCharacters || !characters.isEmpty() || !language.isEmpty() || script != -1 || monospaced ||
           bold || italic;
}

QString toggledFilterWord(const QString& text, const QString& word) {
    QStringList words = text.split(wordSpaces(), Qt::SkipEmptyParts);
    // Every copy of the word goes at once: toggling "is:bold" in "is:bold Noto is:bold" leaves
    // "Noto".
    if (words.removeAll(word) == 0)
        words.append(word);
    return words.join(QLatin1Char(' '));
}

int indexedFamily(const platform::CoverageIndex& index, const QString& entry) {
    return index.find(entry == platform::DefaultFontEntry ? QApplication::font().family() : entry);
}

std::function<bool(const QString& entry)> familyTest(const FamilyFilter& filter,
                                                     const platform::CoverageIndex* index,
                                                     const QString& sampleText, const QSet<QString>& opened,
                                                     std::shared_ptr<const platform::FeatureIndex> features) {
    // The empty function means there is nothing to test beyond the name; a caller must check for
    // it, as calling an empty std::function throws.
    if (!filter.asksMoreThanName())
        return {};
    // Sample text and typed characters become one set, built once and shared by the copies of the
    // returned function.
    auto characters = std::make_shared<platform::CharacterSet>(
        (filter.sampleCharacters ? sampleText : QString()) + filter.characters);
    const bool asksCharacters = filter.sampleCharacters || !filter.characters.isEmpty();
    const QByteArray language = filter.language.toUtf8();
    std::shared_ptr<const std::vector<bool>> speaking;
    // One flag per family, indexed by its place in the index. The pointer stays null when no
    // language is asked for or there is no index, and the test then skips this condition.
    if (index && !language.isEmpty())
        speaking = std::make_shared<const std::vector<bool>>(index->familiesSupporting(language));
    // Read here, as the application's font is not to be read outside the main thread.
    const QString defaultFamily = QApplication::font().family();
    // The coverage index is captured as a plain pointer, so it must outlive the returned function;
    // the feature index is kept alive by its shared pointer. Everything captured is only read.
    return [filter, index, opened, characters, asksCharacters, speaking, features,
            defaultFamily](const QString& entry) {
        // Opened files are matched by the entry as listed, before "Default" is replaced by a
        // family name.
        if (filter.opened && !opened.contains(entry))
            return false;
        const QString& family = entry == platform::DefaultFontEntry ? defaultFamily : entry;
        // Until the feature cache answers, its words narrow nothing.
        if (filter.asksFeatures() && features && !hasFeatures(filter, *features, family))
            return false;
        if (!filter.asksCoverage())
            return true;
        // Until the index is ready only the name and the opened files narrow the list.
        if (!index)
            return true;
        const int place = index->find(family);
        // A family the index lacks fails here, before its negative place could be used as a
        // subscript below.
        if (place < 0)
            return false;
        // Each part passes when its condition was not asked for, so only the requested ones can
        // reject the family.
        return (!asksCharacters || index->covers(place, *characters)) &&
               (!speaking || (*speaking)[static_cast<std::size_t>(place)]) &&
               (filter.script == -1 || index->supportsScript(place, filter.script)) &&
               (!filter.monospaced || index->monospaced(place)) && (!filter.bold || index->hasBold(place)) &&
               (!filter.italic || index->hasItalic(place));
    };
}

} // namespace ovalith::ui
