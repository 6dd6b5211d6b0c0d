// The font list without a window: a filter over thousands of entries, tested in several threads,
// and entries added and taken out while it narrows the list.
#include "ui/widgets/fontlist.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>

using ovalith::ui::FontList;

namespace {

// Compares what the list shows, read row by row, with lists of names the tests work out
// themselves. Both tests fill the list with numbered families, narrow it with showMatching() and a
// test on the last digit, and then lift the filter with an empty text to see what the list still
// holds and which entry is chosen.
QStringList shownEntries(const FontList& list) {
    QStringList shown;
    for (int row = 0; row < list.count(); ++row)
        shown.append(list.entryAt(row));
    return shown;
}

// Padded to five digits, so 7 gives "Family 00007" and the order of the names is that of the
// numbers.
QStringList numbered(int count) {
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries.append(QStringLiteral("Family %1").arg(i, 5, 10, QLatin1Char('0')));
    return entries;
}

// Depends on its argument alone, so calls from several threads can't disturb each other.
bool endsInSeven(const QString& entry) { return entry.endsWith(QLatin1Char('7')); }

} // namespace

TEST(FontList, aTestOverThousandsOfEntries_showsThosePassingInTheirOrder_withTheChosenOneKept) {
    FontList list;
    const QStringList all = numbered(9000);
    list.setEntries(all);
    list.setCurrentRow(all.indexOf(QStringLiteral("Family 04007")));

    // The small "f" must match too. All 9000 names begin this way, so the test does the narrowing
    // and leaves 900.
    list.showMatching(QStringLiteral("family 0"), endsInSeven);
    QStringList expected;
    for (const QString& entry : all)
        if (entry.startsWith(QStringLiteral("Family 0")) && endsInSeven(entry))
            expected.append(entry);
    EXPECT_EQ(shownEntries(list), expected);
    EXPECT_EQ(list.currentEntry(), QStringLiteral("Family 04007"));
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);

    list.showMatching(QString());
    EXPECT_EQ(shownEntries(list), all);
    EXPECT_EQ(list.currentEntry(), QStringLiteral("Family 04007"));
}

TEST(FontList, entriesAddedAndTakenOutWhileNarrowed_showWhereTheFilterLetsThem) {
    FontList list;
    list.setEntries(numbered(40));
    list.showMatching(QString(), endsInSeven);
    ASSERT_EQ(shownEntries(list), (QStringList{"Family 00007", "Family 00017", "Family 00027", "Family 00037"}));
    // Counts shown rows: row 1 is "Family 00017" here, not "Family 00001".
    list.setCurrentRow(1);

    list.removeEntry(QStringLiteral("Family 00003")); // not shown
    list.removeEntry(QStringLiteral("Family 00027")); // shown
    list.insertEntry(0, QStringLiteral("Family 00000-7"));
    // The position counts hidden entries too, so this is the end of the whole list; the name ends
    // in 8 and stays hidden.
    list.insertEntry(list.entries().size(), QStringLiteral("Family 00098"));
    EXPECT_EQ(shownEntries(list),
              (QStringList{"Family 00000-7", "Family 00007", "Family 00017", "Family 00037"}));
    EXPECT_EQ(list.currentEntry(), QStringLiteral("Family 00017"));

    list.removeEntry(QStringLiteral("Family 00017")); // the chosen one: none is chosen then
    EXPECT_EQ(list.currentRow(), -1);
    list.showMatching(QString());
    // 40 entries, less three taken out, plus two added.
    EXPECT_EQ(list.count(), 39);
    EXPECT_EQ(list.rowOf(QStringLiteral("Family 00003")), -1);
    EXPECT_EQ(list.entryAt(0), QStringLiteral("Family 00000-7"));
    EXPECT_EQ(list.entryAt(38), QStringLiteral("Family 00098"));
}
