/*
 * Builds a menu that edits the text of a line edit and keeps no record of its own of what is
 * chosen. Each time it opens, showChecks splits the field's text into words and sets the check
 * marks of the fixed words from them; each choice is written back to the field with setText. The
 * fixed words are switched on and off independently through toggle, while the language and script
 * submenus go through choose, which leaves one word per prefix. Those submenus are refilled from
 * the coverage index whenever they open, and again if the loader reports ready while they are on
 * screen.
 */
#include "ui/widgets/coveragemenu.h"

#include "platform/fonts/coverageloader.h"
#include "ui/widgets/familyfilter.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace ovalith::ui {

namespace {

// Dynamic property in which addWord leaves an action's filter word. Separators, submenu entries
// and the actions added directly have none, so reading it gives an empty string and showChecks
// passes over them.
const char* const WordProperty = "filterWord";

QStringList filterWords(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.split(spaces, Qt::SkipEmptyParts);
}

} // namespace

CoverageMenu::CoverageMenu(QLineEdit* field, platform::CoverageLoader* coverage, QWidget* parent)
    : QMenu(QStringLiteral("Filter by &coverage"), parent), m_field(field), m_coverage(coverage),
      m_languages(new QMenu(QStringLiteral("Supports a &language"), this)),
      m_scripts(new QMenu(QStringLiteral("Supports a &script"), this)) {
    setObjectName(QStringLiteral("CoverageMenu"));
    setToolTipsVisible(true);
    addWord(QStringLiteral("Has every character of the sample &text"), QStringLiteral("has:"),
            QStringLiteral("has: — only the families that have every character of the sample text"));
    QAction* characters = addAction(QStringLiteral("Has the &characters…"));
    characters->setObjectName(QStringLiteral("CoverageCharacters"));
    characters->setToolTip(QStringLiteral("has:CHARS — type the characters after \"has:\" in the filter"));
    connect(characters, &QAction::triggered, this, [this] {
        QString text = m_field->text().trimmed();
        // The prefix has to start a word of its own, so a blank goes before it unless the field is
        // empty: "Noto " becomes "Noto has:".
        m_field->setText(text.isEmpty() ? QStringLiteral("has:") : text + QStringLiteral(" has:"));
        m_field->setFocus(Qt::OtherFocusReason);
        // The cursor goes to the end with nothing selected, so that the characters typed next
        // follow the colon instead of replacing text.
        m_field->end(false);
    });
    addSeparator();
    m_languages->setObjectName(QStringLiteral("CoverageLanguages"));
    m_scripts->setObjectName(QStringLiteral("CoverageScripts"));
    addMenu(m_languages);
    addMenu(m_scripts);
    addSeparator();
    addWord(QStringLiteral("&Monospaced"), QStringLiteral("is:mono"),
            QStringLiteral("is:mono — only the families fontconfig marks as monospaced"));
    addWord(QStringLiteral("Has a real &bold face"), QStringLiteral("is:bold"),
            QStringLiteral("is:bold — only the families with a face of their own for bold"));
    addWord(QStringLiteral("Has a real &italic face"), QStringLiteral("is:italic"),
            QStringLiteral("is:italic — only the families with a face of their own for italic"));
    addWord(QStringLiteral("&Opened from files"), QStringLiteral("is:opened"),
            QStringLiteral("is:opened — only the families opened from font files for this run"));
    addSeparator();
    QAction* clear = addAction(QStringLiteral("Show &all fonts"));
    clear->setObjectName(QStringLiteral("CoverageClear"));
    connect(clear, &QAction::triggered, m_field, &QLineEdit::clear);

    connect(this, &QMenu::aboutToShow, this, &CoverageMenu::showChecks);
    connect(m_languages, &QMenu::aboutToShow, this,
            [this] { fillChoices(m_languages, QStringLiteral("lang:")); });
    connect(m_scripts, &QMenu::aboutToShow, this,
            [this] { fillChoices(m_scripts, QStringLiteral("script:")); });
    connect(m_coverage, &platform::CoverageLoader::ready, this, [this] {
        // Only a submenu on screen needs filling now, to replace its waiting line; a hidden one is
        // filled by its own aboutToShow.
        for (QMenu* menu : {m_languages, m_scripts}) {
            if (menu->isVisible())
                fillChoices(menu, menu == m_languages ? QStringLiteral("lang:") : QStringLiteral("script:"));
        }
    });
}

QAction* CoverageMenu::addWord(const QString& text, const QString& word, const QString& toolTip) {
    QAction* action = addAction(text);
    action->setObjectName(QStringLiteral("Coverage") + word);
    action->setCheckable(true);
    action->setToolTip(toolTip);
    action->setProperty(WordProperty, word);
    connect(action, &QAction::triggered, this, [this, word] { toggle(word); });
    return action;
}

void CoverageMenu::showChecks() {
    const QStringList words = filterWords(m_field->text());
    for (QAction* action : actions()) {
        const QString word = action->property(WordProperty).toString();
        // The match is on the whole word and its case, so "has:abc" in the field does not check
        // the "has:" item.
        if (!word.isEmpty())
            action->setChecked(words.contains(word));
    }
}

void CoverageMenu::toggle(const QString& word) { m_field->setText(toggledFilterWord(m_field->text(), word)); }

void CoverageMenu::choose(const QString& prefix, const QString& value) {
    QStringList words = filterWords(m_field->text());
    const QString word = prefix + value;
    // Looked up before the removal below, which takes out this word along with the others of its
    // prefix. With "Noto lang:de" in the field, choosing fr gives "Noto lang:fr", and choosing de
    // gives "Noto".
    const bool had = words.contains(word);
    words.removeIf([&](const QString& other) { return other.startsWith(prefix); });
    if (!had)
        words.append(word);
    m_field->setText(words.join(QLatin1Char(' ')));
}

void CoverageMenu::fillChoices(QMenu* menu, const QString& prefix) {
    // The index may still be null here; the submenu then holds a single disabled line until the
    // ready handler fills it again.
    const std::shared_ptr<const platform::CoverageIndex> index = m_coverage->request();
    const QStringList words = filterWords(m_field->text());
    menu->clear();
    if (!index) {
        menu->addAction(QStringLiteral("Reading what the fonts cover…"))->setEnabled(false);
        return;
    }
    const std::vector<platform::CoverageCount> choices =
        prefix == QLatin1String("lang:") ? index->languages() : index->scripts();
    for (const platform::CoverageCount& choice : choices) {
        const QString name = choice.name.isEmpty() ? choice.code : choice.name;
        // Name and code are put in together and the count then takes the remaining place, as in
        // "German (de) — 120".
        QAction* action =
            menu->addAction(QStringLiteral("%1 (%2) — %3").arg(name, choice.code).arg(choice.families));
        action->setCheckable(true);
        action->setChecked(words.contains(prefix + choice.code));
        // The code is captured by value, since the list of choices ends with this function while
        // the action lives on.
        connect(action, &QAction::triggered, this,
                [this, prefix, code = choice.code] { choose(prefix, code); });
    }
}

} // namespace ovalith::ui
