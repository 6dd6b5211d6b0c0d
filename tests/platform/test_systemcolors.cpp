/*
 * Checks two colour functions against tables of worked cases: one gives the contrast ratio of two
 * colours, the other the text colour to show on a background. The second table marks the border:
 * on white, grey 0x76 is kept and the slightly lighter 0x77 gives way to black.
 */
#include "platform/desktop/systemcolors.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

using ovalith::platform::contrastRatio;
using ovalith::platform::readableTextColor;

TEST(ContrastRatio, followsTheRelativeLuminances) {
    // White has luminance 1 and black 0, so their ratio is (1 + 0.05) / (0 + 0.05) = 21 in either
    // order.
    const struct {
        QColor first;
        QColor second;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x77, 0x77, 0x77), QColor(0x77, 0x77, 0x77), 1.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey that is readable on white
        {Qt::black, QColor(0xC0, 0xC0, 0xC0), 11.54},
        {Qt::white, QColor(0x97, 0x97, 0x97), 2.92},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.first, c.second), c.ratio, 0.01)
            << c.first.name().toStdString() << " " << c.second.name().toStdString();
}

TEST(ReadableTextColor, keepsAReadableTextAndOtherwiseTakesBlackOrWhite) {
    // White on 0xC0 grey reaches only 21 / 11.54, about 1.8, so black is expected there.
    const struct {
        QColor text;
        QColor background;
        QColor shown;
    } cases[] = {
        {Qt::black, QColor(0xC0, 0xC0, 0xC0), Qt::black},                     // the classic light look
        {QColor(0x76, 0x76, 0x76), Qt::white, QColor(0x76, 0x76, 0x76)},      // just readable
        {QColor(0x77, 0x77, 0x77), Qt::white, Qt::black},                     // just not
        {Qt::white, QColor(0xC0, 0xC0, 0xC0), Qt::black},                     // a dark scheme's text
        {Qt::white, QColor(0x97, 0x97, 0x97), Qt::black},                     // on a mid grey
        {QColor(0x20, 0x20, 0x60), QColor(0x10, 0x10, 0x30), Qt::white},      // dark on dark
        {QColor(255, 128, 0), QColor(0x22, 0x20, 0x20), QColor(255, 128, 0)}, // a colour stays
    };
    for (const auto& c : cases)
        EXPECT_EQ(readableTextColor(c.text, c.background), c.shown)
            << c.text.name().toStdString() << " on " << c.background.name().toStdString();
}

} // namespace
