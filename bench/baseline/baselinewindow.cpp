/*
 * Builds a fixed-size window of Qt widgets placed by absolute coordinates and shows one font
 * family in it at a time. The list's current text drives the display: a change calls showFamily,
 * which gives the family to the three text areas, each at its own size, and names it in two
 * labels. The constructor selects the first row itself, so the window has its content before it is
 * shown.
 */
#include "baselinewindow.h"

#include "bench/support/benchsample.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>

using ovalith::bench::pixelsForPoints;

namespace {

QFont fontOf(const QString& family, int points) {
    QFont font(family);
    // Set in pixels, so the text does not scale with the screen's logical DPI.
    font.setPixelSize(pixelsForPoints(points));
    return font;
}

} // namespace

BaselineWindow::BaselineWindow(const QStringList& families, GridWidget::Cells cells, int samplePoints)
    : m_samplePoints(samplePoints) {
    setFixedSize(764, 481);
    setWindowTitle(QStringLiteral("Baseline"));

    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(602, 6, 157, 449);
    auto* sizeSlider = new QSlider(Qt::Horizontal, panel);
    sizeSlider->setGeometry(1, 21, 155, 24);
    sizeSlider->setRange(8, 160);
    sizeSlider->setValue(samplePoints);

    m_sample = new QPlainTextEdit(this);
    m_sample->setGeometry(3, 7, 596, 191);
    m_sample->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sample->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sample->setPlainText(ovalith::bench::benchSampleText());

    auto* listLabel = new QLabel(QStringLiteral("Installed fonts:"), this);
    listLabel->move(5, 201);
    m_charsetLabel = new QLabel(this);
    m_charsetLabel->setGeometry(195, 201, 400, 13);

    m_fonts = new QListWidget(this);
    m_fonts->setGeometry(3, 217, 186, 241);
    m_fonts->addItems(families);

    m_grid = new GridWidget(cells, this);
    m_grid->setGeometry(195, 216, 406, 241);

    m_bigCharacter = new QPlainTextEdit(this);
    m_bigCharacter->setGeometry(610, 326, 141, 100);
    m_bigCharacter->setPlainText(QStringLiteral("A"));

    m_status = new QLabel(this);
    m_status->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_status->setGeometry(0, 462, 764, 19);

    // Connected once the widgets that showFamily writes to exist, and before a row is chosen,
    // because choosing row 0 emits the signal that shows the first family. An empty list emits
    // nothing here.
    connect(m_fonts, &QListWidget::currentTextChanged, this, &BaselineWindow::showFamily);
    m_fonts->setCurrentRow(0);
    m_fonts->setFocus();
}

void BaselineWindow::showFamily(const QString& family) {
    m_sample->setFont(fontOf(family, m_samplePoints));
    m_charsetLabel->setText(QStringLiteral("Charset (") + family + QStringLiteral("):"));
    m_bigCharacter->setFont(fontOf(family, 40));
    m_grid->setFont(fontOf(family, 12));
    m_status->setText(QStringLiteral("Selected font: ") + family);
}
