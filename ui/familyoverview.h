#pragma once

#include <QWidget>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QSlider;

namespace ovalith::platform {
class CoverageLoader;
}

namespace ovalith::ui {
class OverviewList;
class OverviewRows;
} // namespace ovalith::ui

// The family overview: every family of the font list as it is narrowed now, in its order, each
// showing the sample text in that family alone, at a size of its own. It shows the font list's
// entries and shares its selection, so the current row is the font list's selected entry; a
// choice the user makes in it is reported as entryChosen. It follows the sample text box: its
// text, style and colours.
class TFamilyOverview : public QWidget {
    Q_OBJECT

public:
    static constexpr int DefaultPoints = 24;
    static constexpr int MinPoints = 8;
    static constexpr int MaxPoints = 96;

    TFamilyOverview(QAbstractItemView* fonts, QPlainTextEdit* sample,
                    ovalith::platform::CoverageLoader* coverage, QWidget* parent = nullptr);

    ovalith::ui::OverviewList* list() const { return m_list; }
    ovalith::ui::OverviewRows* rows() const { return m_rows; }
    // Shows the window, or brings it to the front, with its current row in view.
    void showOverview();

signals:
    void entryChosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // Shows the font list's entries and shares its selection; a hidden overview lets go of them,
    // so that the font list's changes cost nothing for it.
    void attach();
    void detach();
    void followSample();
    void showPoints();
    void relayoutRows();
    void zoomBy(int steps);
    void showCount();
    void useCoverage();

    QAbstractItemView* m_fonts;
    QPlainTextEdit* m_sample;
    ovalith::platform::CoverageLoader* m_coverage;
    ovalith::ui::OverviewList* m_list;
    ovalith::ui::OverviewRows* m_rows;
    QSlider* m_size;
    QLabel* m_sizeLabel;
    QCheckBox* m_wholeText;
    QLabel* m_count;
};
