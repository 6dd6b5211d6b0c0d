#pragma once

#include "platform/fonts/coverageindex.h"

#include <QAbstractItemDelegate>
#include <QCache>
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

namespace ovalith::ui {

// What the overview shows of the sample: its text, style and colours.
struct OverviewSample {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor textColor;
    QColor background;

    bool operator==(const OverviewSample&) const = default;
};

// Paints the overview's rows: each family's name with how many characters of the text it lacks,
// and the text in that family alone, on the sample's colours. A character the family lacks shows
// the family's own missing-glyph mark, never another family's glyph. Only the rows painted are
// laid out, and only the last CachedRows layouts are kept. A frame lays out new rows for about
// FrameBudgetMilliseconds, less what its key or wheel spent; the rows it has no time for show their
// names and follow in the next frame, so that scrolling through families never seen stays smooth.
class OverviewRows : public QAbstractItemDelegate {
    Q_OBJECT

public:
    static constexpr int CachedRows = 96;
    static constexpr int FrameBudgetMilliseconds = 4;
    // In whole-text rows the text wraps to at most this many lines.
    static constexpr int WholeTextLines = 4;

    explicit OverviewRows(QObject* parent = nullptr);

    void setSample(const OverviewSample& sample);
    void setPixels(int pixels);
    int pixels() const { return m_pixels; }
    void setWholeText(bool whole);
    bool wholeText() const { return m_wholeText; }
    // The width the text is laid out in.
    void setTextWidth(int width);
    void setCoverage(std::shared_ptr<const platform::CoverageIndex> index);

    int rowHeight() const;
    // A frame of the list starts: its time for new rows begins, less what the frame has spent
    // already (on the key that moved the list, and on what that key chose); and ends. Outside a
    // frame every row is laid out. Afterwards, whether the last frame left rows to the next.
    void beginFrame(qint64 spentNanoseconds = 0);
    void endFrame() { m_frame.invalidate(); }
    bool deferredRows() const { return m_deferred; }
    int cachedRows() const { return m_rows.size(); }
    // The row's note: how many of the text's characters the family lacks.
    QString coverageNote(const QString& family) const;
    // The note its row shows: the coverage note, or that the family's font cannot be loaded.
    QString rowNote(const QString& family) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font a family's row draws its text in.
    QFont rowFont(const QString& family) const;

private:
    struct Row {
        QTextLayout layout;
        // False when the family cannot be loaded and another would be drawn in its place.
        bool ownFamily = true;
    };
    Row* row(const QString& family) const;
    Row* makeRow(const QString& family) const;
    QString rowNote(const Row* shown, const QString& family) const;
    QString shownText() const;
    void forgetRows();
    int textLineHeight() const;
    int nameLineHeight() const;

    OverviewSample m_sample;
    int m_pixels = 32;
    bool m_wholeText = false;
    int m_textWidth = 800;
    std::shared_ptr<const platform::CoverageIndex> m_index;
    platform::CharacterSet m_characters;
    mutable QCache<QString, Row> m_rows{CachedRows};
    QElapsedTimer m_frame;
    qint64 m_spentBeforeFrame = 0;
    mutable int m_madeThisFrame = 0;
    mutable bool m_deferred = false;
    // Dropped rows free their fonts' engines; that memory goes back to the system now and then.
    mutable int m_madeSinceRelease = 0;
};

} // namespace ovalith::ui
