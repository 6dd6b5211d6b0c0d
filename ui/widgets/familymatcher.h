#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace ovalith::ui {

// Finds the families whose name contains a typed text, ignoring case and accents: "e" finds
// "École", "noto sans cjk" finds "Noto Sans CJK JP". The names are folded once, one after the
// other in one piece of memory, so a search only reads through folded strings in order.
class FamilyMatcher {
public:
    explicit FamilyMatcher(const QStringList& families);

    // The positions of the matching families in the list given, in its order; every position for
    // an empty text.
    std::vector<int> matching(const QString& text) const;

    // The text as it is compared: compatibility-decomposed, without its combining marks, case-folded.
    static QString folded(const QString& text);

private:
    QStringView foldedName(std::size_t row) const {
        return QStringView(m_folded).mid(m_starts[row], m_starts[row + 1] - m_starts[row]);
    }

    QString m_folded;
    // Where each name starts in m_folded, and its end after the last.
    std::vector<qsizetype> m_starts;
};

} // namespace ovalith::ui
