/*
 * Checks the in-memory model without touching a file: how clicks on style flags add up to a style
 * value, what a fresh Sample holds, and which incoming values the Sample and its applier accept,
 * shorten or count as a change.
 */
#include "model/sample.h"
#include "model/stateflags.h"

#include <gtest/gtest.h>

using namespace ovalith;

namespace {

TEST(StyleClick, flagsDecideTheStyle) {
    StateFlags flags;
    EXPECT_EQ(flags.styleClick(Bold), Bold);
    // The clicks share one flags object, so each result builds on the last: Bold stays on here and
    // the next Bold click takes it out, leaving Italic.
    EXPECT_EQ(flags.styleClick(Italic), Bold | Italic);
    EXPECT_EQ(flags.styleClick(Bold), Italic);
    EXPECT_EQ(flags.styleClick(Strikeout), Italic | Strikeout);
    EXPECT_EQ(flags.styleClick(Underline), Italic | Strikeout | Underline);
    EXPECT_EQ(flags.BoldOn, 0);
    EXPECT_EQ(flags.ItalicOn, 1);
}

TEST(StyleClick, anyValueButOneFlipsToOne) {
    StateFlags flags;
    // Only 1 counts as on, so a click turns 7 into 1 and not into 0.
    flags.UnderlineOn = 7;
    EXPECT_EQ(flags.styleClick(Underline), Underline);
    EXPECT_EQ(flags.UnderlineOn, 1);
}

TEST(StateFlags, clearAllResetsAllTen) {
    StateFlags flags;
    flags.BoldOn = flags.SettingsChanged = 1;
    flags.slotUsed(5) = 1;
    flags.clearAll();
    // Looking at the raw bytes also covers flags that are not named here.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&flags);
    for (std::size_t i = 0; i < sizeof flags; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
}

TEST(Sample, startsWithTheDefaults) {
    const Sample sample;
    EXPECT_EQ(sample.fontName, "System");
    EXPECT_EQ(sample.size, 8);
    EXPECT_EQ(sample.style, 0);
    EXPECT_EQ(sample.textColor, clBlack);
    EXPECT_EQ(sample.backgroundColor, clWhite);
    EXPECT_EQ(sample.text, "Enter text here / Hier Text eingeben");
}

TEST(Sample, fontNameIgnoresEmptyAndKeeps31Characters) {
    Sample sample;
    sample.applyFontName("");
    EXPECT_EQ(sample.fontName, "System");
    sample.applyFontName(std::string(40, 'x'));
    EXPECT_EQ(sample.fontName, std::string(31, 'x'));
}

TEST(Sample, onlyADifferentTextCountsAsAChange) {
    Sample sample;
    SampleApplier applier(sample);
    // Applying the text already held leaves the change mark unset; once set, repeating "other"
    // does not clear it.
    applier.applyText(sample.text);
    EXPECT_FALSE(applier.textChanged());
    applier.applyText("other");
    EXPECT_TRUE(applier.textChanged());
    applier.applyText("other");
    EXPECT_TRUE(applier.textChanged());
}

} // namespace
