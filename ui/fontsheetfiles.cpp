#include "ui/fontsheetfiles.h"

#include "ui/pngfile.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QSvgGenerator>

#include <cmath>
#include <limits>

namespace ovalith::ui {

namespace {

constexpr qreal PointsPerInch = 72;
constexpr qreal MarginMillimetres = 15;
// PNG specimens are painted in strips of this many pixel rows, the strips side by side on the
// machine's cores while the finished ones are written.
constexpr int StripHeight = 2048;
// The largest page once painted as one image, 2 GiB of 32-bit pixels; beyond it a resolution is
// refused with a clear message.
constexpr qint64 MaximumPixels = std::numeric_limits<int>::max() / 4;

QString failed(const QString& path, const QString& reason) {
    return QStringLiteral("The specimen could not be written to \"%1\": %2")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString specimenTitle(const FontSheetContent& content) {
    const QString family =
        content.information.family.isEmpty() ? content.sampleFont.family() : content.information.family;
    return QStringLiteral("FontSheet of %1").arg(family);
}

bool writePdf(const FontSheetContent& content, QIODevice& file) {
    QPdfWriter writer(&file);
    writer.setPageLayout(specimenPage());
    writer.setTitle(specimenTitle(content));
    writer.setCreator(QStringLiteral("Ovalith 2.0"));
    const FontSheet specimen(content, specimenPage().paintRect(QPageLayout::Point).width());
    return specimen.paintPages(writer);
}

// A specimen a page wide and as long as it is, for the formats without pages.
FontSheet onePage(const FontSheetContent& content) {
    return FontSheet(content, specimenPage().paintRect(QPageLayout::Point).width());
}

// A strip `height` pixels high of the specimen painted at `scale`, from pixel row `top` down.
QImage paintStrip(const FontSheetContent& content, qreal scale, int width, int top, int height) {
    QImage strip(width, height, QImage::Format_RGB32);
    if (strip.isNull())
        return strip;
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(0, -top);
    painter.scale(scale, scale);
    // Each strip lays the specimen out afresh: a text layout is not for several threads at once.
    onePage(content).paint(painter, SpecimenText::Glyphs);
    painter.end();
    return strip;
}

QString writePng(const FontSheetContent& content, QIODevice& file, int dotsPerInch) {
    const FontSheet specimen = onePage(content);
    const qreal scale = dotsPerInch / PointsPerInch;
    const QSize size(static_cast<int>(std::ceil(specimen.width() * scale)),
                     static_cast<int>(std::ceil(specimen.height() * scale)));
    if (size.isEmpty() || static_cast<qint64>(size.width()) * size.height() > MaximumPixels)
        return QStringLiteral("an image of %1 × %2 pixels is too large; choose a lower resolution")
            .arg(size.width())
            .arg(size.height());
    const int dotsPerMetre = static_cast<int>(std::lround(dotsPerInch / 0.0254));
    return writeOpaquePng(file, size, dotsPerMetre, StripHeight, [&](int top, int height) {
        return paintStrip(content, scale, size.width(), top, height);
    });
}

bool writeSvg(const FontSheetContent& content, QIODevice& file) {
    const FontSheet specimen = onePage(content);
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setResolution(static_cast<int>(PointsPerInch));
    const QSizeF size(specimen.width(), specimen.height());
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(), size));
    // The generator writes its title into the XML as it is given.
    generator.setTitle(specimenTitle(content).toHtmlEscaped());
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    painter.fillRect(QRectF(QPointF(), size), Qt::white);
    specimen.paint(painter, SpecimenText::Outlines);
    return painter.end();
}

} // namespace

std::optional<FontSheetFormat> specimenFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return FontSheetFormat::Pdf;
    if (suffix == QLatin1String("png"))
        return FontSheetFormat::Png;
    if (suffix == QLatin1String("svg"))
        return FontSheetFormat::Svg;
    return std::nullopt;
}

QPageLayout specimenPage() {
    const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MarginMillimetres, MarginMillimetres, MarginMillimetres, MarginMillimetres),
                       QPageLayout::Millimeter);
}

QString writeSpecimen(const FontSheetContent& content, const QString& path, int pngDotsPerInch) {
    const std::optional<FontSheetFormat> format = specimenFormatOf(path);
    if (!format)
        return failed(path, QStringLiteral("its name must end in .pdf, .png or .svg"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(path, file.errorString());
    QString error;
    switch (*format) {
    case FontSheetFormat::Pdf:
        if (!writePdf(content, file))
            error = QStringLiteral("the PDF pages could not be drawn");
        break;
    case FontSheetFormat::Png:
        error = writePng(content, file, pngDotsPerInch);
        break;
    case FontSheetFormat::Svg:
        if (!writeSvg(content, file))
            error = QStringLiteral("the SVG drawing could not be made");
        break;
    }
    // A write that failed on the way (a full disk) shows here, and the file is left as it was.
    if (error.isEmpty() && file.error() != QFileDevice::NoError)
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return failed(path, error);
    }
    if (!file.commit())
        return failed(path, file.errorString());
    return {};
}

QString printSpecimen(const FontSheetContent& content, QPrinter& printer) {
    printer.setDocName(specimenTitle(content));
    const FontSheet specimen(content, printer.pageLayout().paintRect(QPageLayout::Point).width());
    if (!specimen.paintPages(printer))
        return QStringLiteral("The specimen could not be printed on \"%1\"")
            .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
    return {};
}

} // namespace ovalith::ui
