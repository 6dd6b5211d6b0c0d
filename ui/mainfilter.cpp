#include "ui/main.h"

#include "platform/fonts/coverageloader.h"
#include "platform/fonts/featurecacheloader.h"
#include "ui/widgets/coveragemenu.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/familyfilter.h"
#include "ui/widgets/featuremenu.h"
#include "ui/widgets/filterfield.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/limitedtextedit.h"
#include "ui/widgets/sampletext.h"
#include "ui/widgets/statusnote.h"

#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>

namespace {

// The field fills the rest of the label row above the font list, clear of the label.
constexpr int FilterTop = 199;
constexpr int FilterHeight = 17;
constexpr int FilterLeftmost = 92;
constexpr int LabelGap = 4;
// The button of the coverage menu closes the row at the font list's right edge.
constexpr int MenuButtonWidth = 17;

} // namespace

void TForm1::createFontFilter() {
    FontFilter = new ovalith::ui::FilterField(Fonts, centralWidget());
    FontFilter->setObjectName(QStringLiteral("FontFilter"));
    const int left = std::max(FilterLeftmost, Label1->geometry().right() + 1 + LabelGap);
    FontFilter->setGeometry(left, FilterTop, Fonts->geometry().right() + 1 - left, FilterHeight);
    FontFilter->setFont(ovalith::ui::windowFont());
    FontFilter->setPlaceholderText(QStringLiteral("Filter: Ctrl+E"));
    FontFilter->setToolTip(QStringLiteral("Show only the fonts whose name contains this text (Ctrl+E) / "
                                          "Nur Schriftarten zeigen, deren Name diesen Text enthält (Strg+E)"));
    FontFilter->setAccessibleName(QStringLiteral("Font filter"));
    FontFilter->setAccessibleDescription(
        QStringLiteral("Shows only the fonts whose name contains the typed text; Escape shows them all again"));
    // Reached by its key or a click; the Tab order stays that of the window's own controls.
    FontFilter->setFocusPolicy(Qt::ClickFocus);
    react(FontFilter, &QLineEdit::textChanged, &TForm1::FontFilterChange);
    connect(FontFilter, &ovalith::ui::FilterField::focusEntered, Fonts,
            &ovalith::ui::FontList::prepareMatching);

    auto* filterKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_E), this);
    filterKey->setObjectName(QStringLiteral("FontFilterKey"));
    connect(filterKey, &QShortcut::activated, this, [this] {
        FontFilter->setFocus(Qt::ShortcutFocusReason);
        FontFilter->selectAll();
    });
}

// The coverage words narrow the list further; the menu beside the field, and the View menu, add
// them. The filter field keeps its place, a button's width shorter.
void TForm1::createCoverageFilter() {
    m_coverage = new ovalith::platform::CoverageLoader(this);
    m_coverageMenu = new ovalith::ui::CoverageMenu(FontFilter, m_coverage, this);
    QRect field = FontFilter->geometry();
    field.setRight(field.right() - MenuButtonWidth);
    FontFilter->setGeometry(field);
    auto* button = new QToolButton(centralWidget());
    button->setObjectName(QStringLiteral("FontFilterMenu"));
    button->setGeometry(field.right() + 1, field.top(), MenuButtonWidth, field.height());
    button->setArrowType(Qt::DownArrow);
    button->setMenu(m_coverageMenu);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(
        QStringLiteral("Filter by what the fonts cover: characters, languages, scripts, styles "
                       "(also View > Filter by coverage) / Nach Abdeckung filtern: Zeichen, Sprachen, "
                       "Schriftsysteme, Schnitte (auch View > Filter by coverage)"));
    button->setAccessibleName(QStringLiteral("Filter by coverage"));
    button->setAccessibleDescription(
        QStringLiteral("Opens the menu of the filter's words for characters, languages, scripts and styles"));
    View1->addMenu(m_coverageMenu);
    // A word from the menu filters the names too, which are folded while it opens.
    connect(m_coverageMenu, &QMenu::aboutToShow, Fonts, &ovalith::ui::FontList::prepareMatching);
    FontFilter->setToolTip(
        FontFilter->toolTip() +
        QStringLiteral("\nWords / Wörter: has: (the sample's characters / die Zeichen des "
                       "Beispieltexts), has:CHARS, lang:CODE, script:NAME, is:mono, is:bold, "
                       "is:italic, is:opened"));
    // A filter of the sample's characters follows the sample text; one read before the index was
    // ready applies when it is.
    connect(Schrift, &QPlainTextEdit::textChanged, this, [this] {
        if (ovalith::ui::FamilyFilter::parse(FontFilter->text()).sampleCharacters)
            run(&TForm1::FontFilterChange);
    });
    connect(m_coverage, &ovalith::platform::CoverageLoader::ready, this, [this] {
        if (ovalith::ui::FamilyFilter::parse(FontFilter->text()).asksCoverage())
            run(&TForm1::FontFilterChange);
    });
}

// The feature and axis words, which the feature cache answers, join the coverage menu; the cache is
// built the first time a filter or the menu asks for it, and the filter applies each index it gives.
void TForm1::createFeatureFilter() {
    m_featureCache = new ovalith::platform::FeatureCacheLoader(this);
    auto* menu = new ovalith::ui::FeatureMenu(FontFilter, m_featureCache, m_coverageMenu);
    QAction* clear = m_coverageMenu->findChild<QAction*>(QStringLiteral("CoverageClear"));
    m_coverageMenu->insertMenu(clear, menu);
    m_coverageMenu->insertSeparator(clear);
    FontFilter->setToolTip(FontFilter->toolTip() + QStringLiteral(", feature:TAG, axis:TAG, is:variable"));
    connect(m_featureCache, &ovalith::platform::FeatureCacheLoader::ready, this, [this] {
        if (ovalith::ui::FamilyFilter::parse(FontFilter->text()).asksFeatures())
            run(&TForm1::FontFilterChange);
    });
    connect(m_featureCache, &ovalith::platform::FeatureCacheLoader::progressed, this, [this] {
        if (ovalith::ui::FamilyFilter::parse(FontFilter->text()).asksFeatures())
            showFeatureCacheProgress();
    });
}

void TForm1::showFeatureCacheProgress() {
    if (m_featureCache->isComplete())
        return;
    const int toRead = m_featureCache->filesToRead();
    const QString read =
        toRead > 0 ? QStringLiteral("%1 of %2 font files")
                         .arg(QLocale().toString(m_featureCache->filesRead()), QLocale().toString(toRead))
                   : QStringLiteral("the font files");
    m_statusNote->showNote(
        m_featureCache->index()
            ? QStringLiteral(
                  "Checking the fonts' features against %1; the filter answers from the cache meanwhile")
                  .arg(read)
            : QStringLiteral("Reading the fonts' features: %1; the filter applies when that is done")
                  .arg(read));
}

void TForm1::FontFilterChange() {
    const ovalith::ui::FamilyFilter filter = ovalith::ui::FamilyFilter::parse(FontFilter->text());
    const bool waiting = filter.asksCoverage() && !m_coverage->request();
    const bool readingFeatures =
        filter.asksFeatures() && (!m_featureCache->request() || !m_featureCache->isComplete());
    const QStringList opened = m_openedFamilies.keys();
    Fonts->showMatching(filter.name, ovalith::ui::familyTest(
                                         filter, m_coverage->index().get(), ovalith::ui::boxText(Schrift),
                                         QSet<QString>(opened.begin(), opened.end()), m_featureCache->index()));
    FontFilter->showCount(Fonts->count());
    if (!filter.problem.isEmpty())
        m_statusNote->showNote(filter.problem);
    else if (waiting)
        m_statusNote->showNote(
            QStringLiteral("Reading what the fonts cover; the filter applies when that is done"));
    else if (readingFeatures)
        showFeatureCacheProgress();
}
