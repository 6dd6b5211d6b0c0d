#pragma once

#include <QFont>

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <vector>

namespace ovalith::ui {

// The fonts of the families shown last. Qt keeps a font's engine (its open face, rendered glyphs
// and shaping tables) while some font of the same kind holds it, and soon drops the others, so
// going back to a family seen a moment ago would load it all again. This holds the fonts of the
// last families, and no more; now and then it hands the memory that dropped engines freed back to
// the system, which otherwise keeps it, so walking thousands of families stays within bounds.
class RecentFonts {
public:
    explicit RecentFonts(std::size_t families) : m_capacity(families) {}

    // The fonts one family has just been shown in.
    void keep(std::initializer_list<QFont> fonts);

    std::size_t families() const { return m_families.size(); }

private:
    static constexpr std::size_t FamiliesBetweenReleases = 64;

    std::size_t m_capacity;
    std::deque<std::vector<QFont>> m_families;
    std::size_t m_keptSinceRelease = 0;
};

} // namespace ovalith::ui
