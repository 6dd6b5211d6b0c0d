#include "ui/widgets/textfit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>

#include <gtest/gtest.h>

using ovalith::ui::fitTexts;

namespace {

// How far a box scrolled its text to keep the cursor after it in view: a box that did not scroll
// shows the cursor at the end as far from the start of the text as the text is wide.
int scrolledBy(QLineEdit& box, const QString& text) {
    box.setText(QString());
    box.grab();
    const int start = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    box.setText(text);
    box.setCursorPosition(static_cast<int>(text.size()));
    box.grab();
    const int end = box.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
    return start + box.fontMetrics().horizontalAdvance(text) - end;
}

QFont pixelFont(const char* family, int pixels) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// A single-line box keeps its font for a text that shows whole, the cursor after it included, and
// takes a smaller one for a text that would scroll, if only by the cursor's pixel: Qt's own box
// decides which, narrowed a pixel at a time until the text scrolls.
TEST(TextFit, textBoxKeepsItsFontExactlyWhileTheTextAndTheCursorShowUnscrolled) {
    const struct {
        const char* family;
        int pixels;
        const char* text;
    } cases[] = {{"DejaVu Sans", 11, "255, 255, 255"},
                 {"DejaVu Sans", 13, "#FFFFFF"},
                 {"DejaVu Sans Mono", 12, "128, 64, 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        QLineEdit probe;
        probe.setFont(pixelFont(c.family, c.pixels));
        int widest = QFontMetrics(probe.font()).horizontalAdvance(text) + 40;
        probe.resize(widest, 21);
        ASSERT_EQ(scrolledBy(probe, text), 0);
        int narrowest = widest;
        while (narrowest > 1) {
            probe.resize(narrowest - 1, 21);
            if (scrolledBy(probe, text) != 0)
                break;
            --narrowest;
        }
        probe.resize(narrowest - 1, 21);
        ASSERT_EQ(scrolledBy(probe, text), 1) << "a pixel narrower, the cursor's pixel scrolls";

        for (const int width : {narrowest, narrowest - 1}) {
            SCOPED_TRACE(width);
            QLineEdit box;
            box.setFont(pixelFont(c.family, c.pixels));
            box.resize(width, 21);
            fitTexts({&box}, {text});
            if (width == narrowest)
                EXPECT_EQ(box.font().pixelSize(), c.pixels);
            else
                EXPECT_LT(box.font().pixelSize(), c.pixels);
            EXPECT_EQ(scrolledBy(box, text), 0);
        }
    }
}
