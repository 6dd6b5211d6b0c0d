#include "ui/widgets/familymatcher.h"

#include <algorithm>

namespace ovalith::ui {

namespace {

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

} // namespace

FamilyMatcher::FamilyMatcher(const QStringList& families) {
    m_folded.reserve(families.size());
    for (const QString& family : families)
        m_folded.append(folded(family));
}

QString FamilyMatcher::folded(const QString& text) {
    // Most names are plain ASCII, which only needs its capitals lowered: folding twenty thousand
    // of them stays within a frame.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        QString lowered = text;
        for (QChar& character : lowered) {
            if (character >= QLatin1Char('A') && character <= QLatin1Char('Z'))
                character = QChar(character.unicode() + ('a' - 'A'));
        }
        return lowered;
    }
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    decomposed.removeIf(isCombiningMark);
    return decomposed.toCaseFolded();
}

std::vector<int> FamilyMatcher::matching(const QString& text) const {
    const QString needle = folded(text);
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(m_folded.size()));
    for (int row = 0; row < m_folded.size(); ++row) {
        if (m_folded[row].contains(needle))
            rows.push_back(row);
    }
    return rows;
}

} // namespace ovalith::ui
