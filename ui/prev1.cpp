#include "ui/prev1.h"

#include "model/colorvalue.h"
#include "platform/desktop/systemcolors.h"
#include "ui/widgets/displayfont.h"
#include "ui/widgets/glyphguard.h"
#include "ui/widgets/guardedtextedit.h"
#include "ui/widgets/sampletext.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <array>

namespace {

using ovalith::platform::displayColor;

// The window measures 616 × 565 with its frame; a classic 3-pixel border and 19-pixel caption leave
// this client area, in which the memos (right edge at 594) and the scroll bar sit side by side.
constexpr QSize ClientSize(610, 540);
constexpr QPoint WindowPosition(102, -1);
constexpr int ScrollRange = 894;
constexpr int ScrollBarWidth = 15;

constexpr int MemoLeft = -2;
constexpr QSize MemoSize(596, 180);
// The first memo starts 2 pixels above the scrolled area and the last ends 1 pixel below it.
constexpr std::array<int, TForm2::SlotCount> MemoTops = {-2, 178, 358, 536, 715};

// The bar keeps the desktop style's drawing in its own colour; only its width comes from a style sheet.
void styleScrollBar(QScrollBar* bar) {
    QPalette colors = bar->palette();
    const QColor barColor = displayColor(ovalith::clInactiveCaptionText);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        colors.setColor(role, barColor);
    bar->setPalette(colors);
    bar->setStyleSheet(QStringLiteral("QScrollBar:vertical { width: %1px; }").arg(ScrollBarWidth));
}

void setPaletteColor(QPlainTextEdit* memo, QPalette::ColorRole role, ovalith::ColorValue color) {
    QPalette palette = memo->palette();
    palette.setColor(role, displayColor(color));
    memo->setPalette(palette);
}

} // namespace

// A dialog rather than a plain window: owned by the main window, it stays with it and gets no
// task-bar entry of its own.
TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    // Closing only hides the window, and an open comparison window never keeps the program running.
    ovalith::ui::setUpFixedWindow(this, QStringLiteral("Form2"), QStringLiteral("Comparison"), ClientSize,
                                  ovalith::clBtnText);
    move(WindowPosition);

    auto* scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("ScrollArea"));
    scrollArea->setGeometry(QRect(QPoint(0, 0), ClientSize));
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    styleScrollBar(scrollArea->verticalScrollBar());
    scrollArea->setWidgetResizable(true);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollContent"));
    content->setFixedHeight(ScrollRange);
    Rem1 = makeMemo(1, content);
    Rem2 = makeMemo(2, content);
    Rem3 = makeMemo(3, content);
    Rem4 = makeMemo(4, content);
    Rem5 = makeMemo(5, content);
    scrollArea->setWidget(content);
}

QPlainTextEdit* TForm2::rem(int n) const {
    const std::array<QPlainTextEdit*, SlotCount> memos = {Rem1, Rem2, Rem3, Rem4, Rem5};
    if (n < 1 || n > SlotCount)
        return nullptr;
    return memos[static_cast<std::size_t>(n - 1)];
}

void TForm2::showSnapshot(int n, const ovalith::SlotSnapshot& snapshot) {
    QPlainTextEdit* memo = rem(n);
    setPaletteColor(memo, QPalette::Base, snapshot.background);
    setPaletteColor(memo, QPalette::Text, snapshot.fontColor);

    const QString family =
        ovalith::ui::displayFamily(snapshot.fontName, QString::fromStdString(snapshot.family));
    QFont font = ovalith::ui::honestFont(family, snapshot.size);
    font.setBold(snapshot.style & ovalith::Bold);
    font.setItalic(snapshot.style & ovalith::Italic);
    font.setUnderline(snapshot.style & ovalith::Underline);
    font.setStrikeOut(snapshot.style & ovalith::Strikeout);
    memo->setFont(font);

    ovalith::SlotSnapshot& kept = m_snapshots[static_cast<std::size_t>(n - 1)].emplace(snapshot);
    kept.family = family.toStdString();
    ovalith::ui::setBoxText(memo, ovalith::ui::boxTextOf(snapshot.text));
}

std::optional<ovalith::SlotSnapshot> TForm2::snapshot(int n) const {
    std::optional<ovalith::SlotSnapshot> snapshot = m_snapshots[static_cast<std::size_t>(n - 1)];
    if (!snapshot)
        return std::nullopt;
    // The exported text as it was, unless the user has edited the memo since.
    const QString shown = ovalith::ui::boxText(rem(n));
    if (shown != ovalith::ui::boxTextOf(snapshot->text))
        snapshot->text = ovalith::ui::sampleTextOf(shown);
    return snapshot;
}

ovalith::ui::GuardedTextEdit* TForm2::makeMemo(int n, QWidget* parent) {
    auto* memo = new ovalith::ui::GuardedTextEdit(QString::fromLatin1(NotUsedText), parent);
    memo->setObjectName(QStringLiteral("Rem%1").arg(n));
    memo->setAccessibleName(QStringLiteral("Comparison slot %1").arg(n));
    memo->setAccessibleDescription(
        QStringLiteral("The sample last exported into slot %1, which an import copies back").arg(n));
    memo->setGeometry(QRect(QPoint(MemoLeft, MemoTops[static_cast<std::size_t>(n - 1)]), MemoSize));
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setTabChangesFocus(true);
    // A snapshot keeps the sample's font, and with it what the sample box keeps from Qt's painter.
    new ovalith::ui::GlyphGuard(memo);
    return memo;
}
