#pragma once

#include <QMenu>

#include <memory>

class QLineEdit;

namespace ovalith::platform {
class CoverageIndex;
class CoverageLoader;
} // namespace ovalith::platform

namespace ovalith::ui {

// The menu of the font filter's coverage words: each item adds its word to the filter's text or
// takes it out again, so what the menu chooses can also be typed, and is seen, in the field. The
// languages and the scripts are those some family supports, each with the number of families.
class CoverageMenu : public QMenu {
    Q_OBJECT

public:
    CoverageMenu(QLineEdit* field, platform::CoverageLoader* coverage, QWidget* parent = nullptr);

private:
    QAction* addWord(const QString& text, const QString& word, const QString& toolTip);
    void showChecks();
    void toggle(const QString& word);
    // Replaces the field's word of that prefix by this one, or takes it out when it is this one.
    void choose(const QString& prefix, const QString& value);
    void fillChoices(QMenu* menu, const QString& prefix);

    QLineEdit* m_field;
    platform::CoverageLoader* m_coverage;
    QMenu* m_languages;
    QMenu* m_scripts;
};

} // namespace ovalith::ui
