/*
 * Offers feature and axis words for the font filter, with the number of families that have each
 * once an index is at hand. The whole menu is rebuilt by fill every time it opens, and again on
 * the cache loader's ready signal while it is visible, so counts, progress line and check marks
 * come from the current state. Choosing an item toggles its word in the line edit, which is the
 * only place the choice is kept; the two open-ended items only put a prefix there for the user to
 * complete.
 */
#include "ui/widgets/featuremenu.h"

#include "platform/fonts/featurecacheloader.h"
#include "platform/shaping/facelayout.h"
#include "ui/widgets/familyfilter.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace ovalith::ui {

namespace {

// The features and axes people most often look for.
constexpr const char* UsualFeatures[] = {"smcp", "c2sc", "pcap", "onum", "lnum", "tnum",
                                         "pnum", "zero", "frac", "sups", "subs", "liga",
                                         "dlig", "hlig", "swsh", "salt", "ss01", "case"};
constexpr struct {
    const char* tag;
    const char* name;
} UsualAxes[] = {
    {"wght", "Weight"}, {"wdth", "Width"}, {"opsz", "Optical size"}, {"slnt", "Slant"}, {"ital", "Italic"}};

} // namespace

FeatureMenu::FeatureMenu(QLineEdit* field, platform::FeatureCacheLoader* cache, QWidget* parent)
    : QMenu(QStringLiteral("Has &features and axes"), parent), m_field(field), m_cache(cache) {
    setObjectName(QStringLiteral("FeatureMenu"));
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, &FeatureMenu::fill);
    connect(m_cache, &platform::FeatureCacheLoader::ready, this, [this] {
        // A hidden menu needs no work here, as fill runs anyway when it is next opened.
        if (isVisible())
            fill();
    });
}

void FeatureMenu::fill() {
    // The submenus are made again with the rest, the family counts being new.
    qDeleteAll(findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    // This deletes the actions the menu owns. The submenus are child widgets with actions of their
    // own and would stay behind, which is why they are deleted separately just before.
    clear();
    // Opening the menu is a use of the cache, which is built then if it is not yet.
    m_cache->request();
    // The index may be null, and it is looked at separately from isComplete: counts are shown
    // whenever there is an index, even below the progress line.
    const auto index = m_cache->index();
    if (!m_cache->isComplete()) {
        // Without a number of files yet, the line leaves the progress out rather than show "0 of
        // 0".
        const QString state =
            m_cache->filesToRead() > 0
                ? QStringLiteral("Reading the fonts' features: %1 of %2 files…")
                      .arg(QLocale().toString(m_cache->filesRead()), QLocale().toString(m_cache->filesToRead()))
                : QStringLiteral("Reading the fonts' features…");
        addAction(state)->setEnabled(false);
    }
    // A count of -1 stands for "not known yet" and makes addWord leave the number out; a real 0 is
    // shown.
    addWord(this, QStringLiteral("&Variable fonts"), QStringLiteral("is:variable"),
            index ? index->variableFamilies() : -1);
    QMenu* features = addMenu(QStringLiteral("With the f&eature"));
    features->setObjectName(QStringLiteral("FeatureMenuFeatures"));
    for (const char* tag : UsualFeatures) {
        // The same tag serves twice: as text it makes the filter word, such as "feature:smcp", and
        // as a number it looks up the count.
        const QString word = QStringLiteral("feature:") + QLatin1String(tag);
        addWord(features,
                QStringLiteral("%1 %2").arg(QLatin1String(tag),
                                            QString::fromStdString(shaping::registeredFeatureName(tag))),
                word, index ? index->familiesWithFeature(platform::tagNumber(QLatin1String(tag))) : -1);
    }
    features->addSeparator();
    connect(features->addAction(QStringLiteral("&Another feature…")), &QAction::triggered, this,
            [this] { typePrefix(QStringLiteral("feature:")); });
    QMenu* axes = addMenu(QStringLiteral("With the a&xis"));
    axes->setObjectName(QStringLiteral("FeatureMenuAxes"));
    for (const auto& axis : UsualAxes) {
        addWord(axes, QStringLiteral("%1 %2").arg(QLatin1String(axis.tag), QLatin1String(axis.name)),
                QStringLiteral("axis:") + QLatin1String(axis.tag),
                index ? index->familiesWithAxis(platform::tagNumber(QLatin1String(axis.tag))) : -1);
    }
    axes->addSeparator();
    connect(axes->addAction(QStringLiteral("A&nother axis…")), &QAction::triggered, this,
            [this] { typePrefix(QStringLiteral("axis:")); });
}

void FeatureMenu::addWord(QMenu* menu, const QString& text, const QString& word, int families) {
    QAction* action = menu->addAction(families < 0 ? text : QStringLiteral("%1 — %2").arg(text).arg(families));
    action->setObjectName(QStringLiteral("Feature") + word);
    action->setCheckable(true);
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // The mark is set only here, from the whole words in the field; since the menu is refilled on
    // opening, text typed in between is taken into account.
    action->setChecked(m_field->text().split(spaces, Qt::SkipEmptyParts).contains(word));
    action->setToolTip(word);
    // The field is read when the item is chosen, not when it is made, so the word is toggled in
    // the latest text.
    connect(action, &QAction::triggered, this,
            [this, word] { m_field->setText(toggledFilterWord(m_field->text(), word)); });
}

// The prefix is added to the field, which takes the focus for the tag to be typed after it.
void FeatureMenu::typePrefix(const QString& prefix) {
    const QString text = m_field->text().trimmed();
    // "Noto " with the prefix "axis:" becomes "Noto axis:". The filter asks nothing of a feature
    // or axis prefix without a value, so no tag narrows the list until one is typed.
    m_field->setText(text.isEmpty() ? prefix : text + QLatin1Char(' ') + prefix);
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->end(false);
}

} // namespace ovalith::ui
