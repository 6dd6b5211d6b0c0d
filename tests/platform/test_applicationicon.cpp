#include "platform/desktop/applicationicon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <gtest/gtest.h>

// The launcher's drawing, rendered when the program was built, at every size a window list asks
// for: the same pixels as the drawing rendered now, square, its corners clear and its middle drawn.
TEST(ApplicationIcon, isTheLaunchersDrawingAtEachSize) {
    const QIcon icon = ovalith::platform::applicationIcon();
    ASSERT_FALSE(icon.isNull());
    QSvgRenderer drawing(QStringLiteral(OVALITH_SOURCE_DIR "/data/ovalith.svg"));
    ASSERT_TRUE(drawing.isValid());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(sizes.contains(QSize(size, size)));
        const QImage picture =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(picture.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size / 2)), 255);
        QImage rendered(size, size, QImage::Format_ARGB32_Premultiplied);
        rendered.fill(Qt::transparent);
        QPainter painter(&rendered);
        drawing.render(&painter);
        painter.end();
        EXPECT_EQ(picture, rendered);
    }
}
