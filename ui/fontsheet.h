#pragma once

#include "platform/fonts/fontinfo.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace ovalith::ui {

// What a specimen shows of a font: the sample as the main window shows it, and what the font's own
// tables and fontconfig tell of it.
struct FontSheetContent {
    QFont sampleFont; // family, style and its size in points as its pixel size
    QColor textColor;
    QColor backgroundColor;
    QString sampleText; // lines separated by "\n"
    // The characters of the character map's 256 codes, in code order.
    QString mapCharacters;
    ovalith::platform::FontInformation information;
};

// How text reaches a drawing: as glyphs of embedded fonts (PDF, printers, images), or as the glyphs'
// outlines, which a drawing format without font embedding needs to show the font at all.
enum class SpecimenText { Glyphs, Outlines };

// The sizes in points at which the waterfall shows the sample's first line.
inline constexpr int WaterfallPoints[] = {8, 10, 12, 14, 18, 24, 36, 48, 72};

// A specimen laid out for a width in points: a header naming the font and its files, the sample in
// its colours, a waterfall of its first line and the 256-code map. Its unit is the point, so it
// paints on any device once the painter is scaled to the device's resolution; pages break between
// lines.
class FontSheet {
public:
    FontSheet(const FontSheetContent& content, qreal width);

    qreal width() const { return m_width; }
    qreal height() const;
    // The whole specimen on one long page, its top left at the painter's origin.
    void paint(QPainter& painter, SpecimenText text) const;
    // Page after page of a PDF writer or a printer, within its margins; false when the device cannot
    // be painted on.
    bool paintPages(QPagedPaintDevice& device) const;
    // How many pages of that height in points the specimen takes.
    int pageCount(qreal pageHeight) const;

private:
    struct Row {
        qreal height = 0;
        qreal gapAbove = 0;
        std::function<void(QPainter&, SpecimenText)> paint;
    };
    void addHeader(const FontSheetContent& content);
    void addSample(const FontSheetContent& content);
    void addWaterfall(const FontSheetContent& content);
    void addMap(const FontSheetContent& content);
    template <typename Visit> void forEachPage(qreal pageHeight, Visit visit) const;

    qreal m_width;
    std::vector<Row> m_rows;
};

} // namespace ovalith::ui
