/*
 * Runs the window for looking through a font family's characters. showFamily reads the family's
 * coverage and hands it to the grid and the details; the block list is then filled from it, and
 * the listed blocks become the grid's ranges. Picking a block or a search result moves the grid,
 * and the grid's currentChanged signal brings the block list and the details in line. Searches use
 * a name index that a worker thread builds on first need, after which the search runs again. Where
 * code changes a list itself, it blocks that list's signals so that the change is not taken for
 * the user's choice.
 */
#include "ui/unicodechars.h"

#include "platform/desktop/freedmemory.h"
#include "platform/desktop/plaintext.h"
#include "platform/fonts/fontfamilies.h"
#include "platform/unicode/charactersearch.h"
#include "platform/unicode/nameindex.h"
#include "platform/unicode/unicodedata.h"
#include "ui/widgets/boundedlineedit.h"
#include "ui/widgets/characterdetails.h"
#include "ui/widgets/codepointgrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QThread>
#include <QVBoxLayout>

using ovalith::platform::FamilyCoverage;
using ovalith::unicode::CodePointKind;
using ovalith::unicode::UnicodeData;

namespace {

constexpr int MaxResults = 500;
// Counted in UTF-16 units, as QString counts, so a character above U+FFFF takes two.
constexpr int MaxCollected = ovalith::ui::BoundedLineEdit::MaxLength;

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }
QString label(char32_t codePoint) { return text(ovalith::unicode::codePointLabel(codePoint)); }

// Returns the control it was given, with its own type, so that creating, naming and storing it fit
// in one expression.
template <typename Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// Why a code point cannot go to the clipboard as a character of its own, or nothing when it can.
QString refusal(char32_t codePoint) {
    // Collect swaps the words "nothing copied" in these texts for its own, so they must stay the
    // same in all three.
    switch (UnicodeData::kind(codePoint)) {
    case CodePointKind::Surrogate:
        return QStringLiteral("%1 is a surrogate, half of a UTF-16 pair: nothing copied").arg(label(codePoint));
    case CodePointKind::Control:
        return QStringLiteral("%1 is a control code: nothing copied").arg(label(codePoint));
    case CodePointKind::Noncharacter:
        return QStringLiteral("%1 is a noncharacter: nothing copied").arg(label(codePoint));
    // Unassigned code points come here too and are not refused; CopyCharacter only mentions it in
    // its note.
    default:
        return {};
    }
}

} // namespace

// Qt::Window makes this a window of its own even with a parent. No family is loaded yet:
// m_coverage stays null until the first showFamily.
TUnicodeChars::TUnicodeChars(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("UnicodeChars"));
    setWindowTitle(QStringLiteral("Unicode characters"));
    resize(1080, 680);
    createControls();
    connectReactions();
    // The window opens ready for a search.
    m_search->setFocus();
}

TUnicodeChars::~TUnicodeChars() {
    // Blocks until a running build of the name index has ended. The pointer is null when no build
    // was started or its result was already taken over.
    if (m_namesBuilder)
        m_namesBuilder->wait();
}

// The controls are made without a parent. They get this window as parent, and so their owner, when
// their layouts are joined to the grid layout set on it.
void TUnicodeChars::createControls() {
    // A long paste is cut to what a search reads.
    m_search = named(new ovalith::ui::BoundedLineEdit, "UnicodeSearch");
    m_search->setPlaceholderText(QStringLiteral("Name words, U+20AC, or the character"));
    m_search->setClearButtonEnabled(true);
    m_searchAll = named(new QCheckBox(QStringLiteral("Search all of Unicode")), "UnicodeSearchAll");
    m_searchNote = named(ovalith::platform::plainLabel(), "UnicodeSearchNote");
    m_searchNote->setWordWrap(true);
    m_results = named(new QListWidget, "UnicodeResults");
    m_results->setUniformItemSizes(true);
    m_blocks = named(new QListWidget, "UnicodeBlocks");
    m_blocks->setUniformItemSizes(true);
    m_allBlocks = named(new QCheckBox(QStringLiteral("Show all blocks")), "UnicodeAllBlocks");
    m_grid = named(new ovalith::ui::CodePointGrid, "UnicodeGrid");
    m_cellSize = named(new QSlider(Qt::Horizontal), "UnicodeCellSize");
    // The range has to come before the value, as a slider cuts its value to the range it has at
    // that moment.
    m_cellSize->setRange(ovalith::ui::CodePointGrid::MinCellSize, ovalith::ui::CodePointGrid::MaxCellSize);
    m_cellSize->setValue(m_grid->cellSize());
    ovalith::platform::setPlainToolTip(m_cellSize,
                                       QStringLiteral("Cell size (Ctrl+wheel, Ctrl++ and Ctrl+- on the grid)"));
    m_details = named(new ovalith::ui::CharacterDetails, "UnicodeDetails");
    m_collected = named(new ovalith::ui::BoundedLineEdit, "UnicodeCollected");
    m_collected->setPlaceholderText(QStringLiteral("Double-click or press Enter on a cell to collect it"));
    m_copyCollected = named(new QPushButton(QStringLiteral("&Copy collected")), "UnicodeCopyCollected");
    m_status = named(ovalith::platform::plainLabel(), "UnicodeStatus");

    QLabel* searchLabel = ovalith::platform::plainLabel(QStringLiteral("&Search:"));
    // The label's Alt+S moves the focus to its buddy; without one the mnemonic would lead nowhere.
    searchLabel->setBuddy(m_search);
    auto* left = new QVBoxLayout;
    left->addWidget(ovalith::platform::plainLabel(QStringLiteral("Blocks (covered / assigned):")));
    left->addWidget(m_blocks, 3);
    left->addWidget(m_allBlocks);
    left->addWidget(searchLabel);
    left->addWidget(m_search);
    left->addWidget(m_searchAll);
    left->addWidget(m_searchNote);
    left->addWidget(m_results, 2);
    auto* centre = new QVBoxLayout;
    centre->addWidget(m_grid, 1);
    auto* size = new QHBoxLayout;
    size->addWidget(ovalith::platform::plainLabel(QStringLiteral("Cell size:")));
    size->addWidget(m_cellSize, 1);
    centre->addLayout(size);
    auto* collect = new QHBoxLayout;
    collect->addWidget(m_collected, 1);
    collect->addWidget(m_copyCollected);
    centre->addLayout(collect);
    auto* layout = new QGridLayout(this);
    layout->addLayout(left, 0, 0);
    layout->addLayout(centre, 0, 1);
    layout->addWidget(m_details, 0, 2);
    layout->addWidget(m_status, 1, 0, 1, 3);
    // The columns share the width as 2:5:2, as far as the controls' minimum sizes allow, so the
    // grid gets the largest part.
    layout->setColumnStretch(0, 2);
    layout->setColumnStretch(1, 5);
    layout->setColumnStretch(2, 2);
}

// Called after createControls, as it needs the controls, and so the values set there start no
// reaction.
void TUnicodeChars::connectReactions() {
    connect(m_blocks, &QListWidget::currentRowChanged, this, &TUnicodeChars::BlocksChange);
    connect(m_allBlocks, &QCheckBox::toggled, this, &TUnicodeChars::AllBlocksClick);
    connect(m_grid, &ovalith::ui::CodePointGrid::currentChanged, this, &TUnicodeChars::GridChange);
    connect(m_grid, &ovalith::ui::CodePointGrid::copyRequested, this, &TUnicodeChars::CopyCharacter);
    connect(m_grid, &ovalith::ui::CodePointGrid::collectRequested, this, &TUnicodeChars::Collect);
    // Grid and slider drive each other through this line and the next. The circle ends because
    // QSlider emits valueChanged only when its value really changes.
    connect(m_grid, &ovalith::ui::CodePointGrid::cellSizeChanged, m_cellSize, &QSlider::setValue);
    connect(m_cellSize, &QSlider::valueChanged, this, &TUnicodeChars::CellSizeChange);
    connect(m_search, &QLineEdit::textChanged, this, &TUnicodeChars::SearchChange);
    connect(m_search, &QLineEdit::returnPressed, this, &TUnicodeChars::SearchEnter);
    connect(m_searchAll, &QCheckBox::toggled, this, &TUnicodeChars::SearchAllClick);
    connect(m_results, &QListWidget::itemActivated, this, &TUnicodeChars::ResultChosen);
    // A single click is enough to choose a result, whatever the platform takes as activation. When
    // one action sends both signals, the second jump goes to the same code point.
    connect(m_results, &QListWidget::itemClicked, this, &TUnicodeChars::ResultChosen);
    connect(m_copyCollected, &QPushButton::clicked, this, &TUnicodeChars::CopyCollected);
}

void TUnicodeChars::showFamily(const QString& family) {
    // The test of m_coverage lets the first call through even for an empty name, which equals the
    // initial m_family.
    if (family != m_family || !m_coverage) {
        m_family = family;
        // A family that is not installed is shown in the one the platform puts in its place.
        QFont font(family);
        // Without merging, Qt does not fill in missing characters from other families, so the font
        // stands for one family only.
        font.setStyleStrategy(QFont::NoFontMerging);
        const QString shown = ovalith::platform::plainFamilyName(QFontInfo(font).family());
        // Shared and const: the grid is given the same object below, and SearchChange holds it for
        // the length of a search.
        m_coverage = std::make_shared<const FamilyCoverage>(FamilyCoverage::read(shown));
        // Without the file the glyphs go unnamed; the grid still draws them.
        m_faceGlyphs.open(m_coverage->file(), m_coverage->faceIndex());
        // Names that differ only in case count as the same family, so "arial" shown as "Arial"
        // gets the plain title.
        setWindowTitle(shown.compare(family, Qt::CaseInsensitive) == 0
                           ? QStringLiteral("Unicode characters - %1").arg(family)
                           : QStringLiteral("Unicode characters - %1 (shown in %2)").arg(family, shown));
        m_grid->setFamily(m_coverage);
        m_details->setFace(m_coverage->file(), m_coverage->faceIndex());
        // The block list must be filled first, as showRanges builds the grid's ranges from
        // m_listedBlocks.
        fillBlocks();
        showRanges();
        // The first case that applies gives the message: a reading error goes before a face that
        // cannot be drawn, and that before a symbol font. The plain count remains for the rest.
        if (!m_coverage->error().isEmpty())
            note(m_coverage->error());
        else if (!m_grid->canDrawFace())
            note(QStringLiteral(
                     "%1 has no outlines to draw at these sizes: its %2 characters are counted, not shown")
                     .arg(shown)
                     .arg(m_coverage->count()));
        else if (m_faceGlyphs.isSymbolFont())
            note(QStringLiteral(
                     "%1 is a symbol font: its %2 codes are shown as the characters they stand in for")
                     .arg(shown)
                     .arg(m_coverage->count()));
        else
            note(QStringLiteral("%1: %2 characters").arg(shown).arg(m_coverage->count()));
        // Results can depend on what the family covers, so those found for the previous family are
        // searched again.
        SearchChange();
        // Called directly because the current code point may be the same as before while its glyph
        // and face are not; the details must be renewed without a signal from the grid.
        GridChange(m_grid->current());
    }
}

// The blocks the family covers, or all of them, each with its counts.
void TUnicodeChars::fillBlocks() {
    // Clearing and filling can change the current row, which BlocksChange would answer by moving
    // the grid.
    const QSignalBlocker refill(m_blocks);
    m_blocks->clear();
    m_listedBlocks.clear();
    const std::vector<ovalith::unicode::Block>& blocks = UnicodeData::blocks();
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const ovalith::unicode::Block& block = blocks[index];
        // Zero when no family is loaded yet, so the list can then only be filled with "Show all
        // blocks" ticked.
        const int covered = m_coverage ? m_coverage->countIn(block.first, block.last) : 0;
        if (covered == 0 && !m_allBlocks->isChecked())
            continue;
        // Row n of the list belongs to m_listedBlocks[n], so both must grow together. If only
        // blocks 0 and 7 are covered, it holds {0, 7} and row 1 means block 7.
        m_listedBlocks.push_back(static_cast<int>(index));
        m_blocks->addItem(QStringLiteral("%1 %2/%3").arg(text(block.name)).arg(covered).arg(block.assigned));
    }
}

void TUnicodeChars::showRanges() {
    std::vector<ovalith::ui::CodePointGrid::Range> ranges;
    for (int index : m_listedBlocks) {
        const ovalith::unicode::Block& block = UnicodeData::blocks()[static_cast<std::size_t>(index)];
        ranges.push_back({block.first, block.last});
    }
    m_grid->setRanges(std::move(ranges));
    // fillBlocks left the list without its selection and with signals blocked, so the block of the
    // grid's current code point is marked again here.
    selectBlockOf(m_grid->current());
}

void TUnicodeChars::selectBlockOf(char32_t codePoint) {
    const int block = UnicodeData::blockIndexOf(codePoint);
    const auto listed = std::find(m_listedBlocks.begin(), m_listedBlocks.end(), block);
    // Without this, marking the block would run BlocksChange and throw the grid back to the
    // block's start: picking U+00E9 would end at U+0080.
    const QSignalBlocker programSelection(m_blocks);
    // Row -1 clears the selection when the code point's block is not listed.
    m_blocks->setCurrentRow(listed == m_listedBlocks.end() ? -1
                                                           : static_cast<int>(listed - m_listedBlocks.begin()));
}

void TUnicodeChars::BlocksChange() {
    const int row = m_blocks->currentRow();
    // The row is -1 when nothing is selected. The upper bound protects the index into
    // m_listedBlocks.
    if (row < 0 || row >= static_cast<int>(m_listedBlocks.size()))
        return;
    const ovalith::unicode::Block& block = UnicodeData::blocks()[static_cast<std::size_t>(m_listedBlocks[row])];
    m_grid->setCurrent(block.first);
}

void TUnicodeChars::AllBlocksClick() {
    fillBlocks();
    showRanges();
}

void TUnicodeChars::GridChange(char32_t codePoint) {
    // The list follows the grid here, while BlocksChange makes the grid follow the list; the
    // blocked signals in selectBlockOf keep the two from calling each other.
    selectBlockOf(codePoint);
    m_details->showCharacter(codePoint, m_grid->drawsGlyph(codePoint), m_faceGlyphs.glyphOf(codePoint));
}

void TUnicodeChars::CellSizeChange() { m_grid->setCellSize(m_cellSize->value()); }

// Runs for every change of the search text, and again when the family, the "Search all of Unicode"
// box or the name index changes, always with the text as it is then.
void TUnicodeChars::SearchChange() {
    const std::string query = m_search->text().toStdString();
    if (query.empty() && m_results->count() == 0)
        return;
    const bool all = m_searchAll->isChecked();
    const std::shared_ptr<const FamilyCoverage> coverage = m_coverage;
    // The index is a null pointer until it is built. The filter lets everything through when all
    // of Unicode is searched; otherwise it needs a loaded family that covers the code point.
    const ovalith::unicode::SearchAnswer answer = ovalith::unicode::searchCharacters(
        query, m_names.get(),
        [&](char32_t codePoint) { return all || (coverage && coverage->covers(codePoint)); }, MaxResults);
    // May be reached on every keystroke while the build runs; buildNames then returns at once.
    if (answer.namesPending)
        buildNames();
    const QSignalBlocker refill(m_results);
    m_results->clear();
    for (char32_t codePoint : answer.codePoints) {
        auto* item =
            new QListWidgetItem(label(codePoint) + QStringLiteral("  ") + text(UnicodeData::name(codePoint)));
        // The code point travels with the item as a number, so a jump does not have to read it
        // back from the label.
        item->setData(Qt::UserRole, static_cast<uint>(codePoint));
        m_results->addItem(item);
    }
    QString noteText = text(answer.note);
    // Waiting for the names goes before the search's own note, and that before the count. Three
    // results give "3 found", while 500 give "500 found, the first shown", as the search stops at
    // MaxResults.
    if (answer.namesPending)
        noteText = QStringLiteral("Reading the names of all characters…");
    else if (noteText.isEmpty() && !query.empty())
        noteText =
            QStringLiteral("%1 found%2")
                .arg(answer.codePoints.size())
                .arg(answer.codePoints.size() >= MaxResults ? QStringLiteral(", the first shown") : QString());
    ovalith::platform::setPlainText(m_searchNote, noteText);
}

void TUnicodeChars::SearchAllClick() { SearchChange(); }

void TUnicodeChars::SearchEnter() {
    // Enter takes the first result, whichever one is selected, and does nothing when the list is
    // empty.
    if (m_results->count() > 0)
        jumpTo(m_results->item(0)->data(Qt::UserRole).toUInt());
}

void TUnicodeChars::ResultChosen() {
    if (const QListWidgetItem* item = m_results->currentItem())
        jumpTo(item->data(Qt::UserRole).toUInt());
}

// A code point in a block the family does not cover is shown with all blocks.
void TUnicodeChars::jumpTo(char32_t codePoint) {
    if (!m_grid->setCurrent(codePoint)) {
        // Ticking the box runs AllBlocksClick before setChecked returns, so the grid already has
        // the ranges of all blocks when setCurrent is tried again.
        m_allBlocks->setChecked(true);
        m_grid->setCurrent(codePoint);
    }
    // The focus leaves the search box or result list, so the arrow keys and Enter now work on the
    // grid.
    m_grid->setFocus();
}

// The names are read in a thread of their own, so the window goes on answering while they are.
void TUnicodeChars::buildNames() {
    // One build at a time, and none once the index is there.
    if (m_namesBuilder || m_names)
        return;
    // The outer pointer is a place shared by both lambdas: the thread puts the index in it and the
    // window picks it up after the thread has finished. The thread itself never touches the
    // window's members.
    auto built = std::make_shared<std::shared_ptr<const ovalith::unicode::NameIndex>>();
    m_namesBuilder = QThread::create([built] { *built = ovalith::unicode::NameIndex::build(); });
    // With this window as the context, the lambda runs in the window's thread, so m_names and the
    // controls are changed only there.
    connect(m_namesBuilder, &QThread::finished, this, [this, built] {
        m_names = *built;
        // Reading the names took twice the index's memory in passing.
        ovalith::platform::releaseFreedMemory();
        m_namesBuilder->deleteLater();
        m_namesBuilder = nullptr;
        // m_names is set by now, so the text in the search box can be answered by name. The signal
        // comes after it, so whoever receives it finds the results already listed.
        SearchChange();
        emit namesIndexed();
    });
    m_namesBuilder->start();
}

void TUnicodeChars::CopyCharacter() {
    const char32_t codePoint = m_grid->current();
    const QString refused = refusal(codePoint);
    if (!refused.isEmpty())
        return note(refused);
    // One code point may become two UTF-16 units: U+1F600 turns into the pair D83D DE00.
    const QString character = QString::fromUcs4(&codePoint, 1);
    QApplication::clipboard()->setText(character);
    note(UnicodeData::isAssigned(codePoint)
             ? QStringLiteral("Copied %1 %2").arg(label(codePoint), text(UnicodeData::name(codePoint)))
             : QStringLiteral("Copied %1, which is not assigned to a character").arg(label(codePoint)));
}

void TUnicodeChars::Collect(char32_t codePoint) {
    const QString refused = refusal(codePoint);
    if (!refused.isEmpty())
        return note(
            QString(refused).replace(QStringLiteral("nothing copied"), QStringLiteral("not collected")));
    // Room for two units is asked for whatever the character, as one above U+FFFF needs a pair
    // that must not be cut in half. With a single unit left the field therefore counts as full,
    // even for U+20AC.
    if (m_collected->text().size() + 2 > MaxCollected)
        return note(QStringLiteral("The collected characters are full"));
    m_collected->setText(m_collected->text() + QString::fromUcs4(&codePoint, 1));
    note(QStringLiteral("Collected %1").arg(label(codePoint)));
}

// What was typed or pasted into the field goes to the clipboard without its control codes and
// lone surrogate halves, which are named.
void TUnicodeChars::CopyCollected() {
    const QString collected = m_collected->text();
    QString kept;
    int left = 0;
    for (qsizetype at = 0; at < collected.size(); ++at) {
        const QChar unit = collected[at];
        // The bound is tested before the next unit is read, so a high half at the very end counts
        // as a lone one.
        const bool pair =
            unit.isHighSurrogate() && at + 1 < collected.size() && collected[at + 1].isLowSurrogate();
        // A lone half keeps its own value, which lies in the surrogate range, and so refusal turns
        // it down below.
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(unit, collected[at + 1]) : unit.unicode();
        if (refusal(codePoint).isEmpty())
            kept += pair ? collected.mid(at, 2) : QString(unit);
        else
            ++left;
        // Steps over the second half of a pair. "A", U+0007 and U+1F600 are four units: the A and
        // the pair are kept, the control code is counted in left, and the note says 2 characters
        // copied and 1 left out.
        at += pair ? 1 : 0;
    }
    // Also reached when the field held only refused characters; the clipboard then keeps what it
    // had.
    if (kept.isEmpty())
        return note(QStringLiteral("Nothing collected to copy"));
    QApplication::clipboard()->setText(kept);
    // Counted in code points, so a surrogate pair is one character in the message.
    const qsizetype characters = kept.toUcs4().size();
    const QString copied = characters == 1 ? QStringLiteral("Copied 1 character")
                                           : QStringLiteral("Copied %1 characters").arg(characters);
    note(left == 0 ? copied
                   : QStringLiteral("%1; %2 control codes, surrogates or noncharacters left out")
                         .arg(copied)
                         .arg(left));
}

void TUnicodeChars::note(const QString& text) { ovalith::platform::setPlainText(m_status, text); }
