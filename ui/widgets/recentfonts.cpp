#include "ui/widgets/recentfonts.h"

#include "platform/desktop/freedmemory.h"

#include <QFontMetricsF>

namespace ovalith::ui {

void RecentFonts::keep(std::initializer_list<QFont> fonts) {
    m_families.emplace_back(fonts);
    // A font holds its engine once it has been asked for it; the widgets ask for the same engines
    // when they draw, so this loads nothing they would not load.
    for (const QFont& font : m_families.back())
        QFontMetricsF(font).ascent();
    while (m_families.size() > m_capacity)
        m_families.pop_front();
    if (++m_keptSinceRelease == FamiliesBetweenReleases) {
        m_keptSinceRelease = 0;
        platform::releaseFreedMemory();
    }
}

} // namespace ovalith::ui
