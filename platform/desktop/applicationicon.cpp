#include "platform/desktop/applicationicon.h"

#include "platform/desktop/iconpixels.h"

#include <QImage>
#include <QPixmap>

namespace ovalith::platform {

// Rendered from the launcher's drawing when the program is built: drawing it here took some 4 ms
// of every start. A window's icon property holds pixels, one picture for each size.
QIcon applicationIcon() {
    QIcon icon;
    const std::uint32_t* pixels = IconPixels;
    for (const int size : IconSizes) {
        const QImage picture(reinterpret_cast<const uchar*>(pixels), size, size, size * 4,
                             QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(picture));
        pixels += size * size;
    }
    return icon;
}

} // namespace ovalith::platform
