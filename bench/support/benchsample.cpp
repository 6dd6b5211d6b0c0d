/*
 * Builds the fixed text that the benchmarks display and converts point sizes to pixels at 96 dpi.
 */
#include "bench/support/benchsample.h"

#include <QStringList>

#include <cmath>

namespace ovalith::bench {

QString benchSampleText() {
    const QStringList sentences{
        QStringLiteral("The quick brown fox jumps over the lazy dog."),
        QStringLiteral("Franz jagt im komplett verwahrlosten Taxi quer durch Bayern."),
        QStringLiteral("Portez ce vieux whisky au juge blond qui fume."),
        QStringLiteral("0123456789 (+-*/=) [<>] {@#$%&} \u00A7 \u00B5 \u00A9 \u20AC 12,50"),
        QStringLiteral(
            "\u00C4\u00D6\u00DC \u00E4\u00F6\u00FC \u00DF \u00E0\u00E9\u00EE\u00F5\u00E7 \u00C6\u00D8\u00C5 "
            "\u201EZitat\u201C \u2013 \u2026"),
    };
    constexpr int Length = 500;
    QString text;
    for (int index = 0; text.size() < Length; ++index) {
        // A line break comes before every third sentence while the sentences repeat every five, so
        // the lines differ: index 3 opens a line with the fourth sentence, index 6 with the
        // second.
        if (!text.isEmpty())
            text += index % 3 == 0 ? QStringLiteral("\n") : QStringLiteral(" ");
        text += sentences[index % sentences.size()];
    }
    text.truncate(Length);
    return text;
}

// 160 points give 213.33, rounded to 213 pixels.
int pixelsForPoints(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

} // namespace ovalith::bench
