#include "ui/widgets/familymatcher.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace ovalith::ui {

namespace {

constexpr qsizetype NamesPerRun = 2048;

bool isCombiningMark(QChar character) {
    switch (character.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Most names are plain ASCII, which only needs its capitals lowered: folding twenty thousand of them
// stays well within a frame.
bool isAscii(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

void appendLowered(QString& to, const QString& ascii) {
    for (const QChar character : ascii) {
        const char16_t code = character.unicode();
        to.append(QChar(code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code));
    }
}

} // namespace

// A name with accents takes about a microsecond to fold, so twenty thousand names are folded in
// runs, side by side in the threads of the pool, and the runs then joined in order.
FamilyMatcher::FamilyMatcher(const QStringList& families) {
    struct Run {
        qsizetype first = 0;
        QString folded;
        std::vector<qsizetype> starts;
    };
    std::vector<Run> runs;
    for (qsizetype first = 0; first < families.size(); first += NamesPerRun)
        runs.push_back(Run{first, {}, {}});
    const auto foldRun = [&families](Run& run) {
        const qsizetype end = std::min(families.size(), run.first + NamesPerRun);
        run.starts.reserve(static_cast<std::size_t>(end - run.first));
        for (qsizetype name = run.first; name < end; ++name) {
            run.starts.push_back(run.folded.size());
            if (isAscii(families[name]))
                appendLowered(run.folded, families[name]);
            else
                run.folded.append(folded(families[name]));
        }
    };
    if (runs.size() > 1)
        QtConcurrent::blockingMap(runs, foldRun);
    else if (!runs.empty())
        foldRun(runs.front());
    qsizetype characters = 0;
    for (const Run& run : runs)
        characters += run.folded.size();
    m_folded.reserve(characters);
    m_starts.reserve(static_cast<std::size_t>(families.size()) + 1);
    for (const Run& run : runs) {
        for (const qsizetype start : run.starts)
            m_starts.push_back(m_folded.size() + start);
        m_folded.append(run.folded);
    }
    m_starts.push_back(m_folded.size());
}

QString FamilyMatcher::folded(const QString& text) {
    if (isAscii(text)) {
        QString lowered;
        appendLowered(lowered, text);
        return lowered;
    }
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    decomposed.removeIf(isCombiningMark);
    return decomposed.toCaseFolded();
}

std::vector<int> FamilyMatcher::matching(const QString& text) const {
    const QString needle = folded(text);
    const std::size_t names = m_starts.size() - 1;
    std::vector<int> rows;
    rows.reserve(names);
    for (std::size_t row = 0; row < names; ++row) {
        if (foldedName(row).contains(needle))
            rows.push_back(static_cast<int>(row));
    }
    return rows;
}

} // namespace ovalith::ui
