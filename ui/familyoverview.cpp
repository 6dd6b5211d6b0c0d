/*
 * Shows the sample text in every family of the font list, one family per row, in a window of its
 * own. The list has no data itself: while shown it borrows the font list's model and selection
 * model, and it gives the model up when hidden. Changes to the sample box reach the row delegate
 * through followSample, size changes from the slider, the shortcuts or the list go through
 * showPoints, and coverage arrives either in showOverview or later by the loader's signal. What
 * alters the row height ends in relayoutRows; a change of colours or coverage only repaints.
 */
#include "ui/familyoverview.h"

#include "platform/fonts/coverageloader.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/overviewlist.h"
#include "ui/widgets/overviewrows.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

using ovalith::ui::OverviewList;
using ovalith::ui::OverviewRows;

namespace {

// The wanted size; the constructor cuts it down to the primary screen's available area, so the
// window fits on a small screen.
const QSize DefaultSize(1000, 800);

} // namespace

// The font list, sample box and coverage loader are borrowed and must outlive this window's use of
// them. The font list must already have its model, because the connections for the count are made
// to that model here, once.
TFamilyOverview::TFamilyOverview(QAbstractItemView* fonts, QPlainTextEdit* sample,
                                 ovalith::platform::CoverageLoader* coverage, QWidget* parent)
    : QWidget(parent, Qt::Window), m_fonts(fonts), m_sample(sample), m_coverage(coverage),
      m_list(new OverviewList(this)), m_rows(new OverviewRows(this)), m_size(new QSlider(Qt::Horizontal, this)),
      m_sizeLabel(new QLabel(this)), m_wholeText(new QCheckBox(QStringLiteral("&Whole text"), this)),
      m_count(new QLabel(this)) {
    setObjectName(QStringLiteral("FamilyOverview"));
    setWindowTitle(QStringLiteral("Family overview"));
    m_list->setObjectName(QStringLiteral("OverviewList"));
    // Setting a delegate does not pass ownership to the view; the rows belong to this window as
    // its child.
    m_list->setItemDelegate(m_rows);
    m_list->setAccessibleName(QStringLiteral("Family overview"));
    m_list->setToolTip(QStringLiteral("Click a family or move with the keys to choose it in the main window / "
                                      "Familie anklicken oder mit den Tasten ansteuern, um sie im Hauptfenster zu wählen"));

    m_size->setObjectName(QStringLiteral("OverviewSize"));
    m_size->setRange(MinPoints, MaxPoints);
    m_size->setValue(DefaultPoints);
    m_size->setToolTip(QStringLiteral("The text's size in points (Ctrl++, Ctrl+-, Ctrl+wheel) / "
                                      "Textgröße in Punkt (Strg++, Strg+-, Strg+Mausrad)"));
    m_size->setAccessibleName(QStringLiteral("Text size"));
    m_sizeLabel->setObjectName(QStringLiteral("OverviewSizeLabel"));
    m_wholeText->setObjectName(QStringLiteral("OverviewWholeText"));
    m_wholeText->setToolTip(
        QStringLiteral("Wrap the whole text, up to %1 lines, instead of its first line only / "
                       "Den ganzen Text umbrechen, bis zu %1 Zeilen, statt nur seine erste Zeile")
            .arg(OverviewRows::WholeTextLines));
    m_count->setObjectName(QStringLiteral("OverviewCount"));

    auto* bar = new QHBoxLayout;
    auto* sizeCaption = new QLabel(QStringLiteral("&Size:"), this);
    sizeCaption->setBuddy(m_size);
    bar->addWidget(sizeCaption);
    bar->addWidget(m_size, 1);
    bar->addWidget(m_sizeLabel);
    bar->addSpacing(12);
    bar->addWidget(m_wholeText);
    bar->addStretch(1);
    bar->addWidget(m_count);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_list, 1);

    connect(m_list, &OverviewList::entryChosen, this, &TFamilyOverview::entryChosen);
    connect(m_list, &OverviewList::zoomRequested, this, &TFamilyOverview::zoomBy);
    // Connected only after the range and value are set, so those calls do not reach showPoints;
    // the constructor calls it once itself at the end.
    connect(m_size, &QSlider::valueChanged, this, &TFamilyOverview::showPoints);
    // Wrapping the whole text makes rows taller or shorter, so a repaint alone would leave them at
    // their old heights.
    connect(m_wholeText, &QCheckBox::toggled, this, [this](bool whole) {
        m_rows->setWholeText(whole);
        relayoutRows();
    });
    auto* zoomIn = new QShortcut(QKeySequence::ZoomIn, this);
    connect(zoomIn, &QShortcut::activated, this, [this] { zoomBy(1); });
    // On many keyboards plus is Shift and the equals key, so Ctrl with the plain equals key zooms
    // in as well.
    auto* zoomInEquals = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), this);
    connect(zoomInEquals, &QShortcut::activated, this, [this] { zoomBy(1); });
    auto* zoomOut = new QShortcut(QKeySequence::ZoomOut, this);
    connect(zoomOut, &QShortcut::activated, this, [this] { zoomBy(-1); });

    QAbstractItemModel* model = fonts->model();
    // These two signals have the same type and can share a loop; modelReset has another signature
    // and needs its own connect. All three come from the font list's model, so the count follows
    // it even while this window is detached.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, signal, this, &TFamilyOverview::showCount);
    connect(model, &QAbstractItemModel::modelReset, this, &TFamilyOverview::showCount);
    connect(m_coverage, &ovalith::platform::CoverageLoader::ready, this, &TFamilyOverview::useCoverage);

    // A font or palette change emits no textChanged, so eventFilter watches the sample box for
    // those, and the viewport for its width.
    m_sample->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_sample, &QPlainTextEdit::textChanged, this, &TFamilyOverview::followSample);
    followSample();
    showPoints();
    const QSize available = QGuiApplication::primaryScreen()->availableSize();
    resize(DefaultSize.boundedTo(available));
}

// Does nothing when already attached, so asking for the window again while it is open does not
// rebuild the list.
void TFamilyOverview::attach() {
    if (m_list->model() == m_fonts->model())
        return;
    m_list->setModel(m_fonts->model());
    // The view makes a selection model of its own for a model; the font list's takes its place.
    QItemSelectionModel* made = m_list->selectionModel();
    m_list->setSelectionModel(m_fonts->selectionModel());
    // The guard keeps the shared selection model from being deleted should the view already be
    // using it.
    if (made != m_fonts->selectionModel())
        delete made;
    // The font list's current entry, or its mark of none, is the overview's too: without it the
    // first row would become current when the overview gains the focus.
    m_list->setCurrentIndex(m_fonts->currentIndex());
    showCount();
}

// With no model the list's model differs from the font list's again, which is what makes the next
// attach do its work.
void TFamilyOverview::detach() { m_list->setModel(nullptr); }

void TFamilyOverview::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising, and no
    // showOverview need follow it; the rows therefore stay attached. Hiding or closing the window
    // from the program or by its close button lets go of them.
    if (!event->spontaneous())
        detach();
}

void TFamilyOverview::showOverview() {
    // Comes first, as the current index and the rows to scroll to exist only once the model is
    // set.
    attach();
    // Without an accepted request the rows get a null coverage; otherwise they get the index as it
    // stands now, and useCoverage hands it over again on the ready signal.
    if (!m_coverage->request())
        m_rows->setCoverage(nullptr);
    else
        m_rows->setCoverage(m_coverage->index());
    show();
    raise();
    activateWindow();
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void TFamilyOverview::useCoverage() {
    m_rows->setCoverage(m_coverage->index());
    m_list->viewport()->update();
}

bool TFamilyOverview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sample && (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange))
        followSample();
    // The viewport's width is used, not the list's, because a scroll bar and the frame take their
    // share of the latter.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        m_rows->setTextWidth(m_list->viewport()->width());
    // The events are only observed, so the sample box and the viewport still handle them.
    return QWidget::eventFilter(watched, event);
}

// The sample box shows the sample's text, style and colours.
void TFamilyOverview::followSample() {
    ovalith::ui::OverviewSample sample;
    sample.text = m_sample->toPlainText();
    // Only the style is taken from this font: the family comes from each row and the size from the
    // slider.
    const QFont font = m_sample->font();
    sample.bold = font.bold();
    sample.italic = font.italic();
    sample.underline = font.underline();
    sample.strikeOut = font.strikeOut();
    sample.textColor = m_sample->palette().color(QPalette::Text);
    sample.background = m_sample->palette().color(QPalette::Base);
    m_rows->setSample(sample);
    m_list->viewport()->update();
}

void TFamilyOverview::showPoints() {
    m_sizeLabel->setText(QStringLiteral("%1 pt").arg(m_size->value()));
    // The slider counts points and the rows pixels: at 96 dpi, 24 pt become 32 pixels and 8 pt
    // become 11.
    m_rows->setPixels(ovalith::ui::pixelsForPoints(m_size->value()));
    relayoutRows();
}

// The rows changed height: the view measures them again and keeps the current one in view.
void TFamilyOverview::relayoutRows() {
    m_list->doItemsLayout();
    if (m_list->currentIndex().isValid())
        m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
    m_list->viewport()->update();
}

// One step is two points. The slider keeps the value within its range, so a step up from 95 ends
// at 96, and a step at the limit changes nothing and causes no new layout.
void TFamilyOverview::zoomBy(int steps) { m_size->setValue(m_size->value() + steps * 2); }

void TFamilyOverview::showCount() {
    // Counted in the font list's model, since the overview's own list has none while detached.
    const int families = m_fonts->model()->rowCount();
    m_count->setText(families == 1 ? QStringLiteral("1 family") : QStringLiteral("%1 families").arg(families));
}
