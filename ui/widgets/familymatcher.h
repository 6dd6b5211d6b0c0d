#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace ovalith::ui {

// Finds the families whose name contains a typed text, ignoring case and accents: "e" finds
// "École", "noto sans cjk" finds "Noto Sans CJK JP". The names are folded once, so a search only
// compares folded strings.
class FamilyMatcher {
public:
    explicit FamilyMatcher(const QStringList& families);

    // The positions of the matching families in the list given, in its order; every position for
    // an empty text.
    std::vector<int> matching(const QString& text) const;

    // The text as it is compared: compatibility-decomposed, without its combining marks, case-folded.
    static QString folded(const QString& text);

private:
    QStringList m_folded;
};

} // namespace ovalith::ui
