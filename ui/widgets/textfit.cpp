/*
 * Shrinks the fonts of a group of controls, a pixel at a time, until their texts fit. fitTexts()
 * drives the loop and asks fits() about each control, which picks a measurement by the control's
 * type. The measurements read the control's current font and geometry, so every trial size is
 * really set on the controls before it is judged.
 */
#include "ui/widgets/textfit.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace ovalith::ui {

namespace {

QString ownText(const QWidget* control) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    return {};
}

// The room must also lie inside the control's own box: a style may place it partly outside when
// the control is small, and text there would be cut off.
bool fitsIn(const QRect& room, const QRect& box, const QSize& needed) {
    return needed.width() <= room.width() && needed.height() <= room.height() && box.contains(room);
}

bool buttonTextFits(const QAbstractButton* button, const QString& text) {
    QStyleOptionButton option;
    // initFrom() copies only general widget state, so the push button's features are added by
    // hand; a style may reserve extra room for them.
    option.initFrom(button);
    option.text = text;
    QStyle::SubElement contents = QStyle::SE_CheckBoxContents;
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        contents = QStyle::SE_PushButtonContents;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    // The mnemonic flag leaves the marker out of the width, so "&Open" measures as "Open".
    return fitsIn(room, button->rect(), button->fontMetrics().size(Qt::TextShowMnemonic, text));
}

// A line edit keeps two pixels on either side of its text and one above and below, and scrolls
// its text once the text and the cursor after it do not fit between them.
bool textBoxTextFits(const QLineEdit* box, const QString& text) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect room = box->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &option, box)
                           .marginsRemoved(box->textMargins())
                           .adjusted(2, 1, -2, -1);
    const QFontMetrics metrics = box->fontMetrics();
    // The extra pixel is for the cursor. With contents 102 wide and no text margins the room is
    // 98, so a text of 97 fits and one of 98 does not.
    return fitsIn(room, box->rect(), QSize(metrics.horizontalAdvance(text) + 1, metrics.height()));
}

// A memo's text fits when each of its lines shows on one line and the memo has nothing to scroll:
// all of its lines, laid out in its font, fit above its document's bottom margin.
bool memoTextFits(const QPlainTextEdit* memo) {
    const QTextDocument* document = memo->document();
    const QRect room = memo->contentsRect();
    const qreal margin = document->documentMargin();
    const QFontMetrics metrics = memo->fontMetrics();
    qreal height = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // The document margin applies on both sides: with a margin of 4, a room of 200 takes lines
        // up to 192 wide.
        if (metrics.horizontalAdvance(block.text()) + 2 * margin > room.width())
            return false;
        height += document->documentLayout()->blockBoundingRect(block).height();
    }
    return height <= room.height() - margin - 1;
}

// Uses the size hint, not the present width, because fitTexts() resizes labels only after the
// loop. QRect::right() is the last column inside, hence the 1: in contents spanning 0 to 199, a
// label at 150 may be 50 wide. A label without a parent counts as fitting.
bool labelFits(const QLabel* label) {
    const QWidget* parent = label->parentWidget();
    return !parent || label->x() + label->sizeHint().width() <= parent->contentsRect().right() + 1;
}

// Labels and memos are judged by their own content and ignore the given texts. A control of a type
// not handled here counts as fitting, so it never causes shrinking but still shrinks with its
// group.
bool fits(const QWidget* control, const QStringList& texts) {
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return labelFits(label);
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(control))
        return memoTextFits(memo);
    const QStringList shown = texts.isEmpty() ? QStringList{ownText(control)} : texts;
    return std::all_of(shown.begin(), shown.end(), [control](const QString& text) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            return buttonTextFits(button, text);
        if (const auto* box = qobject_cast<const QLineEdit*>(control))
            return textBoxTextFits(box, text);
        return true;
    });
}

int pixelSize(const QWidget* control) {
    const int pixels = control->font().pixelSize();
    // A font set in points reports a pixel size of -1, so the size actually resolved is used
    // instead.
    return pixels > 0 ? pixels : QFontInfo(control->font()).pixelSize();
}

void setPixelSize(QWidget* control, int pixels) {
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

} // namespace

void fitTexts(std::initializer_list<QWidget*> controls, const QStringList& texts) {
    const auto allFit = [&] {
        return std::all_of(controls.begin(), controls.end(),
                           [&texts](const QWidget* control) { return fits(control, texts); });
    };
    int pixels = 0;
    for (const QWidget* control : controls)
        pixels = std::max(pixels, pixelSize(control));
    // Fit is tested before each step, so controls that already fit keep their fonts. Otherwise all
    // get one common size counted down from the largest: 12 and 14 both become 13 first. The size
    // check ends the loop at the minimum even if something still does not fit.
    while (!allFit() && pixels > SmallestFittedPixels) {
        --pixels;
        for (QWidget* control : controls)
            setPixelSize(control, pixels);
    }
    // Runs even when no font changed, so labels always end at the size their text needs.
    for (QWidget* control : controls) {
        if (auto* label = qobject_cast<QLabel*>(control))
            label->adjustSize();
    }
}

} // namespace ovalith::ui
