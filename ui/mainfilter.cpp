#include "ui/main.h"

#include "ui/widgets/displayfont.h"
#include "ui/widgets/filterfield.h"
#include "ui/widgets/fontlist.h"

#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace {

// The field fills the rest of the label row above the font list, clear of the label.
constexpr int FilterTop = 199;
constexpr int FilterHeight = 17;
constexpr int FilterLeftmost = 92;
constexpr int LabelGap = 4;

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

void TForm1::FontFilterChange() {
    Fonts->showMatching(FontFilter->text());
    FontFilter->showCount(Fonts->count());
}
