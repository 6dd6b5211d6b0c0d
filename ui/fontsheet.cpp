/*
 * Turns a font's details into a flat list of rows and paints them, either as one long sheet or
 * page by page. The constructor does all the measuring: each section appends rows that carry a
 * height, the gap wanted above and a closure that draws the row with its top left at the painter's
 * origin. The closures hold their layouts and colours by value, so the content passed in is not
 * needed once construction ends. Painting only moves the origin from row to row and runs the
 * closures. Counting pages and painting them share one page-breaking routine, so the two agree for
 * the same page height.
 */
#include "ui/fontsheet.h"

#include <QFileInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace ovalith::ui {

namespace {

// A specimen is a page to be handed on: ink on white paper, whatever the desktop's colour scheme.
const QColor Ink(Qt::black);
const QColor Paper(Qt::white);
const QColor GridLine(Qt::lightGray);

constexpr qreal SectionGap = 18;
constexpr qreal SamplePadding = 6;
// The waterfall's sample lines start here and are clipped here too, so a glyph reaching left
// cannot run into the size labels.
constexpr qreal WaterfallLabelWidth = 36;
constexpr int TitlePoints = 18;
constexpr int HeaderPoints = 9;
constexpr int LabelPoints = 7;
constexpr int MapGlyphPoints = 16;
constexpr int MapCodePoints = 5;
// With sixteen columns, a cell's row is the first hexadecimal digit of its code and its column the
// second.
constexpr int MapColumns = 16;
// A licence text can run to pages; the header quotes its beginning.
constexpr qsizetype LicenceQuoteLength = 300;

// Sizes are pixel sizes in the specimen's unit, the point; unhinted design metrics keep the layout
// the same at every resolution it is painted at.
QFont sized(QFont font, int points) {
    font.setPixelSize(points);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont headerFont(int points, bool bold = false) {
    QFont font = sized(QGuiApplication::font(), points);
    font.setBold(bold);
    return font;
}

using Layout = std::shared_ptr<QTextLayout>;

// The text in lines of at most that width, or in one line when the width is 0.
Layout layOut(const QString& text, const QFont& font, qreal width) {
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    // A word longer than the line is broken inside, so wrapped text does not run past the width.
    option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout->setTextOption(option);
    // Keeps the shaped text after endLayout, since the rows draw from it later and perhaps more
    // than once.
    layout->setCacheEnabled(true);
    layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        if (width > 0)
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return layout;
}

// Glyph outlines carry no underline or strike-out, so these are added as rectangles as wide as the
// run. y is the rectangle's top, and the thickness is at least half a point so that a thin line
// stays visible.
void drawDecoration(QPainterPath& path, const QGlyphRun& run, const QPointF& offset, qreal y) {
    const QRectF glyphs = run.boundingRect().translated(offset);
    const qreal thickness = std::max<qreal>(run.rawFont().lineThickness(), 0.5);
    path.addRect(QRectF(glyphs.left(), y, glyphs.width(), thickness));
}

// One line of a layout with its top at the point given: as glyphs, or filled as their outlines.
void drawLine(QPainter& painter, const QTextLayout& layout, int index, const QPointF& at, const QColor& color,
              SpecimenText text) {
    const QTextLine line = layout.lineAt(index);
    const QPointF offset = at - QPointF(0, line.y());
    if (text == SpecimenText::Glyphs) {
        painter.setPen(color);
        line.draw(&painter, offset);
        return;
    }
    QPainterPath outlines;
    // Each run brings its own raw font, so characters taken from a fallback font get their
    // outlines from that font. Glyph indexes mean nothing in another one.
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont font = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
            outlines.addPath(font.pathForGlyph(glyphs[i]).translated(positions[i] + offset));
        // The line's y cancels the one taken out of the offset, which leaves the ascent below the
        // requested top. Underlines are measured down from here, strike-outs up by a third of the
        // font's ascent.
        const qreal baseline = offset.y() + line.y() + line.ascent();
        if (run.underline())
            drawDecoration(outlines, run, offset, baseline + font.underlinePosition());
        if (run.strikeOut())
            drawDecoration(outlines, run, offset, baseline - font.ascent() / 3);
    }
    painter.fillPath(outlines, color);
}

QString orUnknown(const QString& text) { return text.isEmpty() ? QStringLiteral("unknown") : text; }

QString licenceQuote(const ovalith::platform::FontInformation& information) {
    // Line breaks and runs of blanks become single blanks, so the length limit counts running
    // text.
    QString licence = information.licence.simplified();
    if (licence.size() > LicenceQuoteLength) {
        licence.truncate(LicenceQuoteLength);
        const qsizetype lastBlank = licence.lastIndexOf(QLatin1Char(' '));
        // Cuts at a word's end only if more than half the quote remains: a last blank at 290
        // shortens it to 290 characters, one at 100 is ignored and the word is cut at 300.
        if (lastBlank > LicenceQuoteLength / 2)
            licence.truncate(lastBlank);
        licence += QChar(0x2026);
    }
    // The address is added after the shortening, so it is kept whole. It stands alone when there
    // is no licence text.
    if (!information.licenceUrl.isEmpty())
        licence += (licence.isEmpty() ? QString() : QStringLiteral(" ")) + information.licenceUrl;
    return orUnknown(licence);
}

QString fileNames(const ovalith::platform::FontInformation& information) {
    QStringList names;
    for (const ovalith::platform::FontFileEntry& file : information.files)
        names.append(QFileInfo(file.path).fileName());
    // Only names without directories are compared, so entries that share a file name are listed
    // once.
    names.removeDuplicates();
    return orUnknown(names.join(QStringLiteral(", ")));
}

} // namespace

FontSheet::FontSheet(const FontSheetContent& content, qreal width) : m_width(width) {
    // The order of these calls is the order on the sheet, and each call reads m_width.
    addHeader(content);
    addSample(content);
    addWaterfall(content);
    addMap(content);
}

// The family, then one wrapped field a row per line.
void FontSheet::addHeader(const FontSheetContent& content) {
    const ovalith::platform::FontInformation& information = content.information;
    const QString family = information.family.isEmpty() ? content.sampleFont.family() : information.family;
    const Layout title = layOut(family, headerFont(TitlePoints, true), m_width);
    // One row per line lets a page break fall inside a long title or field.
    for (int i = 0; i < title->lineCount(); ++i)
        m_rows.push_back({title->lineAt(i).height(), 0, [title, i](QPainter& painter, SpecimenText text) {
                              drawLine(painter, *title, i, {}, Ink, text);
                          }});
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("Version"), orUnknown(information.version)},
        {QStringLiteral("Designer"), orUnknown(information.designer)},
        {QStringLiteral("Licence"), licenceQuote(information)},
        {QStringLiteral("Files"), fileNames(information)},
    };
    constexpr qreal CaptionWidth = 52;
    const QFont captionFont = headerFont(HeaderPoints, true);
    for (const auto& [caption, value] : fields) {
        const Layout captionLayout = layOut(caption + QLatin1Char(':'), captionFont, 0);
        // Values wrap in the width right of the caption and are drawn from that same x, so
        // continued lines align under the first.
        const Layout valueLayout = layOut(value, headerFont(HeaderPoints), m_width - CaptionWidth);
        for (int i = 0; i < valueLayout->lineCount(); ++i) {
            // Only the very first line of the fields is set off, to part them from the title.
            const qreal gap = i == 0 && caption == fields[0].first ? HeaderPoints : 0;
            m_rows.push_back({valueLayout->lineAt(i).height(), gap,
                              [captionLayout, valueLayout, i](QPainter& painter, SpecimenText text) {
                                  if (i == 0)
                                      drawLine(painter, *captionLayout, 0, {}, Ink, text);
                                  drawLine(painter, *valueLayout, i, {CaptionWidth, 0}, Ink, text);
                              }});
        }
    }
}

// The sample's lines on its background, which runs the full width as in the sample text box.
void FontSheet::addSample(const FontSheetContent& content) {
    const QColor background = content.backgroundColor;
    const qreal width = m_width;
    // Every sample row paints its own piece of the background. The rows follow without gaps, so
    // the pieces join into one area, and a page break simply divides it.
    const auto band = [background, width](QPainter& painter, qreal height) {
        painter.fillRect(QRectF(0, 0, width, height), background);
    };
    m_rows.push_back(
        {SamplePadding, SectionGap, [band](QPainter& painter, SpecimenText) { band(painter, SamplePadding); }});
    // Each line of the text is laid out by itself, so line breaks in the sample are kept and only
    // longer lines wrap.
    for (const QString& paragraph : content.sampleText.split(QLatin1Char('\n'))) {
        const Layout layout = layOut(paragraph, content.sampleFont, m_width - 2 * SamplePadding);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const qreal height = layout->lineAt(i).height();
            const QColor color = content.textColor;
            m_rows.push_back(
                {height, 0, [band, layout, i, height, color](QPainter& painter, SpecimenText text) {
                     // The background has to come first, or it would cover the text.
                     band(painter, height);
                     drawLine(painter, *layout, i, {SamplePadding, 0}, color, text);
                 }});
        }
    }
    m_rows.push_back(
        {SamplePadding, 0, [band](QPainter& painter, SpecimenText) { band(painter, SamplePadding); }});
}

// The sample's first line at each size, cut at the page's edge rather than wrapped.
void FontSheet::addWaterfall(const FontSheetContent& content) {
    const QString firstLine = content.sampleText.section(QLatin1Char('\n'), 0, 0);
    const QFont labelFont = headerFont(LabelPoints);
    bool first = true;
    for (const int points : WaterfallPoints) {
        QFont font = sized(content.sampleFont, points);
        const Layout line = layOut(firstLine, font, 0);
        const Layout label = layOut(QStringLiteral("%1 pt").arg(points), labelFont, 0);
        const qreal height = line->lineAt(0).height();
        const qreal width = m_width;
        // Later gaps grow with the size: 2.5 points above the 10 point line, 12 above the 48 point
        // one.
        m_rows.push_back(
            {height, first ? SectionGap : points / 4.0,
             [line, label, height, width](QPainter& painter, SpecimenText text) {
                 const QTextLine lineShown = line->lineAt(0);
                 const QTextLine labelShown = label->lineAt(0);
                 // Puts both texts on one baseline: with ascents of 22 and 7 the label moves down
                 // 15. It is drawn before the clip is set, as the clip shuts out its column.
                 drawLine(painter, *label, 0, {0, lineShown.ascent() - labelShown.ascent()}, Ink, text);
                 painter.save();
                 painter.setClipRect(QRectF(WaterfallLabelWidth, 0, width - WaterfallLabelWidth, height));
                 drawLine(painter, *line, 0, {WaterfallLabelWidth, 0}, Ink, text);
                 painter.restore();
             }});
        first = false;
    }
}

// Sixteen rows of sixteen cells, each with its code in hexadecimal and the glyph the font draws
// for it.
void FontSheet::addMap(const FontSheetContent& content) {
    QFont glyphFont = sized(content.sampleFont, MapGlyphPoints);
    // Decorations of the sample font are dropped, so a cell shows the bare glyph.
    glyphFont.setUnderline(false);
    glyphFont.setStrikeOut(false);
    const QFont codeFont = headerFont(MapCodePoints);
    // A width of 480 gives cells 30 wide and 36 high.
    const qreal cellWidth = m_width / MapColumns;
    const qreal cellHeight = cellWidth * 1.2;
    // Code points, not UTF-16 units, are counted, so a character stored as a surrogate pair still
    // takes one cell and does not shift the codes after it.
    const QList<uint> characters = content.mapCharacters.toUcs4();
    for (int row = 0; row * MapColumns < characters.size(); ++row) {
        std::vector<std::pair<Layout, Layout>> cells;
        for (int column = 0; column < MapColumns && row * MapColumns + column < characters.size(); ++column) {
            // The code is the character's position in the string, not its Unicode value: row 4,
            // column 1 is 65, labelled 41.
            const int code = row * MapColumns + column;
            const char32_t character = characters[code];
            cells.emplace_back(
                layOut(QString::fromUcs4(&character, 1), glyphFont, 0),
                layOut(QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(), codeFont, 0));
        }
        m_rows.push_back({cellHeight, row == 0 ? SectionGap : 0,
                          [cells, cellWidth, cellHeight](QPainter& painter, SpecimenText text) {
                              painter.setPen(QPen(GridLine, 0.5));
                              painter.setBrush(Qt::NoBrush);
                              for (std::size_t column = 0; column < cells.size(); ++column) {
                                  const QRectF cell(column * cellWidth, 0, cellWidth, cellHeight);
                                  painter.drawRect(cell);
                                  drawLine(painter, *cells[column].second, 0, cell.topLeft() + QPointF(1.5, 1),
                                           GridLine.darker(), text);
                                  const QTextLine glyph = cells[column].first->lineAt(0);
                                  // Centres the glyph by its advance width and line height, then
                                  // lowers it by half the code's size to leave room for the code
                                  // at the top.
                                  const QPointF at(cell.center().x() - glyph.naturalTextWidth() / 2,
                                                   cell.center().y() - glyph.height() / 2 +
                                                       MapCodePoints / 2.0);
                                  drawLine(painter, *cells[column].first, 0, at, Ink, text);
                              }
                          }});
    }
}

// Calls visit for each row in order with its page, counted from 0, and its top on that page. A gap
// is dropped at the top of a page. On a page of 700, a row of 20 with a gap of 18 after y 690
// would end at 728, so it opens the next page at 0.
template <typename Visit> void FontSheet::forEachPage(qreal pageHeight, Visit visit) const {
    int page = 0;
    qreal y = 0;
    for (const Row& row : m_rows) {
        qreal gap = y > 0 ? row.gapAbove : 0;
        // The test for y keeps a row higher than the page from breaking again on a fresh page; it
        // is placed at the top and runs over.
        if (y > 0 && y + gap + row.height > pageHeight) {
            ++page;
            y = 0;
            gap = 0;
        }
        visit(page, row, y + gap);
        y += gap + row.height;
    }
}

// Must add up gaps just as paint does, leaving out the first, because the PNG and SVG writers size
// their images by it.
qreal FontSheet::height() const {
    qreal height = 0;
    for (const Row& row : m_rows)
        height += (height > 0 ? row.gapAbove : 0) + row.height;
    return height;
}

void FontSheet::paint(QPainter& painter, SpecimenText text) const {
    qreal y = 0;
    for (const Row& row : m_rows) {
        y += y > 0 ? row.gapAbove : 0;
        // Saving and restoring undoes the shift and whatever pen, brush or clip the row set, so
        // rows do not affect each other.
        painter.save();
        painter.translate(0, y);
        row.paint(painter, text);
        painter.restore();
        y += row.height;
    }
}

int FontSheet::pageCount(qreal pageHeight) const {
    int pages = 0;
    forEachPage(pageHeight, [&](int page, const Row&, qreal) { pages = page + 1; });
    return pages;
}

bool FontSheet::paintPages(QPagedPaintDevice& device) const {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // One point is 1/72 inch: at 1200 dots per inch the scale is 16.67, and the 18 point title
    // becomes 300 dots.
    const qreal scale = device.logicalDpiY() / 72.0;
    painter.scale(scale, scale);
    // Beginning to paint has already opened page 0, so a new page is asked for only when the
    // number changes. Every page holds at least one row, so the number rises by one at a time.
    int current = 0;
    bool pagesAdded = true;
    forEachPage(device.pageLayout().paintRect(QPageLayout::Point).height(),
                [&](int page, const Row& row, qreal y) {
                    if (page != current) {
                        // After a first failure no further page is requested, and the result stays
                        // false.
                        pagesAdded = pagesAdded && device.newPage();
                        current = page;
                    }
                    painter.save();
                    painter.translate(0, y);
                    row.paint(painter, SpecimenText::Glyphs);
                    painter.restore();
                });
    // Ending comes first in the test, so the painter is finished even when a page could not be
    // added.
    return painter.end() && pagesAdded;
}

} // namespace ovalith::ui
