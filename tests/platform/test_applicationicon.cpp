#include "platform/desktop/applicationicon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

// The launcher's drawing is built into the program and rendered at every size a window list asks
// for: square, its corners clear and its middle drawn.
TEST(ApplicationIcon, rendersTheLaunchersDrawingAtEachSize) {
    const QIcon icon = ovalith::platform::applicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (const int size : {16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        ASSERT_TRUE(sizes.contains(QSize(size, size)));
        const QImage picture = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(picture.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(size / 2, size / 2)), 255);
    }
}
