/*
 * Keeps 200 families in turn in a RecentFonts of capacity 3 and checks the count after each: 1, 2,
 * then 3 to the end.
 */
#include "ui/widgets/recentfonts.h"

#include <QFont>

#include <gtest/gtest.h>

#include <algorithm>

using ovalith::ui::RecentFonts;

TEST(RecentFonts, holdsOnlyTheLastFamiliesShown) {
    RecentFonts recent(3);
    for (int family = 0; family < 200; ++family) {
        QFont font(QStringLiteral("Family %1").arg(family));
        recent.keep({font, font});
        EXPECT_EQ(recent.families(), std::min<std::size_t>(static_cast<std::size_t>(family) + 1, 3));
    }
}
