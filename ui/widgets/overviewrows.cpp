#include "ui/widgets/overviewrows.h"

#include "platform/desktop/freedmemory.h"
#include "platform/fonts/fontfamilies.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/familyfilter.h"
#include "ui/widgets/glyphguard.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace ovalith::ui {

namespace {

constexpr int Margin = 3;
constexpr int NameGap = 2;
constexpr double LineSpacing = 1.3;
// A line shows at most about this many characters per pixel of width at one pixel of size: the
// narrowest letters are about a fifth of the size wide. The rest of a long line is never laid out.
constexpr double NarrowestAdvance = 0.2;
constexpr int RowsBetweenReleases = 64;
constexpr qint64 NanosecondsPerMillisecond = 1000000;

QString familyOf(const QString& entry) {
    return entry == platform::DefaultFontEntry ? QApplication::font().family() : entry;
}

} // namespace

OverviewRows::OverviewRows(QObject* parent) : QAbstractItemDelegate(parent) {}

// The sample box changes its font with every family chosen; only a change of what the rows show
// lays them out again.
void OverviewRows::setSample(const OverviewSample& sample) {
    if (sample == m_sample)
        return;
    const bool textChanged = sample.text != m_sample.text;
    m_sample = sample;
    if (textChanged)
        m_characters = platform::CharacterSet(sample.text);
    forgetRows();
}

void OverviewRows::setPixels(int pixels) {
    m_pixels = pixels;
    forgetRows();
}

void OverviewRows::setWholeText(bool whole) {
    m_wholeText = whole;
    forgetRows();
}

void OverviewRows::setTextWidth(int width) {
    if (width == m_textWidth)
        return;
    m_textWidth = width;
    forgetRows();
}

void OverviewRows::setCoverage(std::shared_ptr<const platform::CoverageIndex> index) {
    m_index = std::move(index);
}

void OverviewRows::forgetRows() { m_rows.clear(); }

int OverviewRows::textLineHeight() const { return static_cast<int>(std::ceil(m_pixels * LineSpacing)); }

int OverviewRows::nameLineHeight() const { return QFontMetrics(windowFont()).height(); }

int OverviewRows::rowHeight() const {
    const int lines = m_wholeText ? WholeTextLines : 1;
    return Margin + nameLineHeight() + NameGap + lines * textLineHeight() + Margin;
}

QSize OverviewRows::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return QSize(m_textWidth, rowHeight());
}

QFont OverviewRows::rowFont(const QString& family) const {
    QFont font;
    font.setFamilies({familyOf(family)});
    font.setPixelSize(m_pixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setBold(m_sample.bold);
    font.setItalic(m_sample.italic);
    font.setUnderline(m_sample.underline);
    font.setStrikeOut(m_sample.strikeOut);
    return font;
}

QString OverviewRows::shownText() const {
    QString text = m_sample.text;
    if (m_wholeText) {
        text.replace(QLatin1Char('\n'), QChar::LineSeparator);
        return text;
    }
    text = text.section(QLatin1Char('\n'), 0, 0);
    const auto most = static_cast<qsizetype>(m_textWidth / std::max(1.0, m_pixels * NarrowestAdvance)) + 1;
    if (text.size() > most) {
        text.truncate(most);
        if (text.back().isHighSurrogate())
            text.chop(1);
    }
    return text;
}

void OverviewRows::beginFrame(qint64 spentNanoseconds) {
    m_frame.start();
    m_spentBeforeFrame = spentNanoseconds;
    m_madeThisFrame = 0;
    m_deferred = false;
}

// A new row when the frame has time for it. A frame that the input left no time shows the names
// alone; any other makes one row at least, so that the rows go on however slow each is.
OverviewRows::Row* OverviewRows::row(const QString& family) const {
    if (Row* cached = m_rows.object(family))
        return cached;
    const bool started = m_madeThisFrame > 0 || m_spentBeforeFrame > 0;
    if (started && m_frame.isValid() &&
        m_spentBeforeFrame + m_frame.nsecsElapsed() >= FrameBudgetMilliseconds * NanosecondsPerMillisecond) {
        m_deferred = true;
        return nullptr;
    }
    ++m_madeThisFrame;
    if (++m_madeSinceRelease >= RowsBetweenReleases) {
        m_madeSinceRelease = 0;
        platform::releaseFreedMemory();
    }
    return makeRow(family);
}

OverviewRows::Row* OverviewRows::makeRow(const QString& family) const {
    auto* made = new Row;
    const QFont font = rowFont(family);
    made->ownFamily =
        platform::plainFamilyName(QFontInfo(font).family()).compare(familyOf(family), Qt::CaseInsensitive) == 0;
    made->layout.setFont(font);
    made->layout.setText(shownText());
    // A glyph the family cannot draw is drawn in the window's font, as in the sample box.
    made->layout.setFormats(replacedGlyphs(font, shownText()));
    QTextOption option;
    option.setWrapMode(m_wholeText ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    made->layout.setTextOption(option);
    made->layout.setCacheEnabled(true);
    const int lines = m_wholeText ? WholeTextLines : 1;
    made->layout.beginLayout();
    qreal y = 0;
    for (int line = 0; line < lines; ++line) {
        QTextLine text = made->layout.createLine();
        if (!text.isValid())
            break;
        text.setLineWidth(std::max(1, m_textWidth - 2 * Margin));
        text.setPosition(QPointF(0, y));
        y += textLineHeight();
    }
    made->layout.endLayout();
    m_rows.insert(family, made);
    return made;
}

QString OverviewRows::coverageNote(const QString& family) const {
    const int asked = m_characters.size();
    if (asked == 0)
        return {};
    if (!m_index)
        return QStringLiteral("reading what it covers…");
    const int indexed = indexedFamily(*m_index, family);
    if (indexed < 0)
        return QStringLiteral("coverage unknown");
    const int missing = m_index->missing(indexed, m_characters);
    if (missing == 0)
        return QStringLiteral("has every character of the text");
    return QStringLiteral("lacks %1 of the text's %2 characters").arg(missing).arg(asked);
}

QString OverviewRows::rowNote(const QString& family) const { return rowNote(row(family), family); }

QString OverviewRows::rowNote(const Row* shown, const QString& family) const {
    if (shown && !shown->ownFamily)
        return QStringLiteral("its font cannot be loaded");
    return coverageNote(family);
}

void OverviewRows::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QString family = index.data(Qt::DisplayRole).toString();
    const QRect rect = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(rect, m_sample.background);

    const QRect nameLine(rect.left(), rect.top(), rect.width(), Margin + nameLineHeight());
    const QPalette& palette = option.palette;
    painter->fillRect(nameLine, palette.color(selected ? QPalette::Highlight : QPalette::Window));
    painter->setFont(windowFont());
    painter->setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::WindowText));
    Row* shown = row(family);
    const QString note = rowNote(shown, family);
    const QString name = note.isEmpty() ? family : family + QStringLiteral("  —  ") + note;
    const QRect nameText = nameLine.adjusted(Margin, Margin, -Margin, 0);
    painter->drawText(nameText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(windowFont()).elidedText(name, Qt::ElideRight, nameText.width()));

    if (shown && shown->ownFamily) {
        const QRect textArea(rect.left() + Margin, nameLine.bottom() + 1 + NameGap, rect.width() - 2 * Margin,
                             rect.bottom() - nameLine.bottom() - NameGap);
        painter->setClipRect(textArea);
        painter->setPen(m_sample.textColor);
        shown->layout.draw(painter, textArea.topLeft());
    }
    painter->restore();
}

} // namespace ovalith::ui
