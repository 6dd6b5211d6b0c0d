#include "platform/desktop/applicationicon.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace ovalith::platform {

// Drawn here rather than left to an image plugin, which a machine may lack; a window's icon
// property holds pixels, one picture for each size.
QIcon applicationIcon() {
    QSvgRenderer drawing(QStringLiteral(":/ovalith.svg"));
    QIcon icon;
    if (!drawing.isValid())
        return icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128}) {
        QPixmap picture(size, size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        drawing.render(&painter);
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

} // namespace ovalith::platform
