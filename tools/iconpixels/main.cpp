// Writes the windows' icon as C++ source: the drawing given rendered at each size window lists and
// task bars ask for, as premultiplied ARGB words, row by row, the sizes one after the other.
//
//   ovalith_iconpixels DRAWING.svg OUTPUT.cpp
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

// The order here is the order of the pixels in the output: 16 fills the first 16 * 16 = 256 words,
// so 22 starts at word 256. More entries than IconSizeCount would not compile in the generated
// source.
constexpr int Sizes[] = {16, 22, 24, 32, 48, 64, 128};

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: ovalith_iconpixels DRAWING.svg OUTPUT.cpp\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    QSvgRenderer drawing(QString::fromLocal8Bit(argv[1]));
    if (!drawing.isValid()) {
        std::fprintf(stderr, "ovalith_iconpixels: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray source = "// Made from the launcher's drawing by tools/iconpixels; not to be edited.\n"
                        "#include \"platform/desktop/iconpixels.h\"\n\n"
                        "namespace ovalith::platform {\n\n";
    source += "const int IconSizes[IconSizeCount] = {";
    // The last size is told by its value, so no size may appear twice.
    for (const int size : Sizes)
        source += QByteArray::number(size) + (size == Sizes[std::size(Sizes) - 1] ? "" : ", ");
    source += "};\n\nconst std::uint32_t IconPixels[] = {\n";
    for (const int size : Sizes) {
        QImage picture(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds arbitrary pixels, and the drawing need not cover all of them.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        drawing.render(&painter);
        painter.end();
        for (int y = 0; y < size; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            source += "   ";
            // Padded to eight digits, so a word whose alpha is small or zero lines up with the
            // rest: 0 becomes 0x00000000.
            for (int x = 0; x < size; ++x)
                source += " 0x" + QByteArray::number(row[x], 16).rightJustified(8, '0') + ',';
            source += '\n';
        }
    }
    source += "};\n\n} // namespace ovalith::platform\n";
    QFile output(QString::fromLocal8Bit(argv[2]));
    // Written data may still sit in a buffer, so a full disk can show itself as late as the flush.
    if (!output.open(QIODevice::WriteOnly) || output.write(source) != source.size() || !output.flush()) {
        std::fprintf(stderr, "ovalith_iconpixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
