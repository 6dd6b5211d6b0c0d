#include "ui/widgets/familymatcher.h"

#include <gtest/gtest.h>

#include <vector>

using ovalith::ui::FamilyMatcher;

TEST(FamilyMatcher, findsTheNamesContainingTheTextIgnoringCaseAndAccents) {
    const struct {
        const char* text;
        const char* family;
        bool found;
    } cases[] = {
        {"noto sans cjk", "Noto Sans CJK JP", true},
        {"e", "École", true},
        {"É", "eb garamond", true},
        {"ECOLE", "école", true},
        {"cafe", "Café Sans", true},
        {"fira", "ﬁra Code", true}, // a ligature of the name spelt out
        {"é", "Orbit", false},
        {"sans mono", "Sans Serif Mono", false},
        {"Ωmega", "ωMEGA Greek", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " in " << c.family);
        const FamilyMatcher matcher({QString::fromUtf8(c.family)});
        EXPECT_EQ(matcher.matching(QString::fromUtf8(c.text)).size(), c.found ? 1u : 0u);
    }
}

TEST(FamilyMatcher, givesThePositionsInTheListOrderAndAllForAnEmptyText) {
    const FamilyMatcher matcher({QStringLiteral("Default"), QStringLiteral("DejaVu Sans"),
                                 QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    EXPECT_EQ(matcher.matching(QStringLiteral("dejavu")), (std::vector<int>{1, 3}));
    EXPECT_EQ(matcher.matching(QStringLiteral("serif")), (std::vector<int>{2, 3}));
    EXPECT_EQ(matcher.matching(QString()), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(matcher.matching(QStringLiteral("dejavu sans serif")).empty());
}

// Plain ASCII names take a shortcut past Unicode folding; every printable character folds the same
// both ways, so a name finds the same texts whether or not it also holds a letter beyond ASCII.
TEST(FamilyMatcher, asciiShortcutFoldsEveryCharacterAsUnicodeFoldingDoes) {
    EXPECT_EQ(FamilyMatcher({QStringLiteral("Zapf Dingbats")}).matching(QStringLiteral("zapf")).size(), 1u);
    EXPECT_EQ(FamilyMatcher({QStringLiteral("zapf dingbats")}).matching(QStringLiteral("ZAPF")).size(), 1u);
    for (char16_t code = 0x20; code < 0x7F; ++code) {
        const QString character(QChar{code});
        SCOPED_TRACE(character.toStdString());
        const FamilyMatcher ascii({character});
        const FamilyMatcher unicode({character + QStringLiteral("\u00E9")});
        for (const QString& text : {character, character.toLower(), character.toUpper()}) {
            EXPECT_EQ(ascii.matching(text).size(), unicode.matching(text).size()) << text.toStdString();
            EXPECT_EQ(ascii.matching(text).size(), 1u) << text.toStdString();
        }
    }
}

// Thousands of names are folded in runs and kept one after another: a text is found in each name
// on its own, at its place, and never across the end of one name and the start of the next.
TEST(FamilyMatcher, manyNames_areFoundEachAtItsPlace_andNeverAcrossTwo) {
    QStringList families;
    for (int i = 0; i < 5000; ++i)
        families.append(i % 3 == 0 ? QStringLiteral("Écrit %1").arg(i) : QStringLiteral("Plain%1x").arg(i));
    const FamilyMatcher matcher(families);
    EXPECT_EQ(matcher.matching(QStringLiteral("ecrit")).size(), 1667u);
    EXPECT_EQ(matcher.matching(QStringLiteral("ÉCRIT 4098")), (std::vector<int>{4098}));
    EXPECT_EQ(matcher.matching(QStringLiteral("plain4097x")), (std::vector<int>{4097}));
    EXPECT_TRUE(matcher.matching(QStringLiteral("xplain")).empty());
    EXPECT_TRUE(matcher.matching(QStringLiteral("4097xécrit")).empty());
    EXPECT_EQ(matcher.matching(QString()).size(), 5000u);
}
