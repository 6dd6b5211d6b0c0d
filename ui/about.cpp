/*
 * Builds the about box: a window of fixed size with a centred text and an OK button that hides it.
 * All of the set-up happens in the constructor, where each widget gets its geometry and its text
 * before the text is fitted to it. The box does not block its owner, and Escape leaves it open.
 */
#include "ui/about.h"

#include "model/colorvalue.h"
#include "platform/desktop/systemcolors.h"
#include "ui/widgets/guardedtextedit.h"
#include "ui/widgets/textfit.h"
#include "ui/windowsetup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextOption>

namespace {

using ovalith::platform::displayColor;

// The children are placed by hand for this size: the button at 119 leaves (313 - 75) / 2 on either
// side, the memo 18.
constexpr QSize ClientSize(313, 214);

// The blank after "shareware" belongs to its line.
const QStringList CreditLines = {
    QString(),
    QStringLiteral("Ovalith 2.0"),
    QStringLiteral("A font viewer for the Linux desktop"),
    QStringLiteral("by the Ovalith developers"),
    QString(),
    QStringLiteral("Visit the Ovalith project pages"),
    QStringLiteral("for more freeware, shareware "),
    QStringLiteral("and updates"),
};

} // namespace

TOKBottomDlg::TOKBottomDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    ovalith::ui::setUpFixedWindow(this, QStringLiteral("OKBottomDlg"), QStringLiteral("About"), ClientSize,
                                  ovalith::clActiveBorder);
    setModal(false);
    // Placed here rather than by the dialog on showing, which would centre it on its owner.
    move(screen()->availableGeometry().center() - QPoint(ClientSize.width() / 2, ClientSize.height() / 2));

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(119, 180, 75, 25);
    // The memo keeps Enter for new lines, so Enter presses OK everywhere else.
    OKBtn->setDefault(true);
    ovalith::ui::fitTexts({OKBtn});

    Memo1 = new ovalith::ui::GuardedTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QStringLiteral("About Ovalith"));
    Memo1->setAccessibleDescription(QStringLiteral("The program's name, version and credits"));
    Memo1->setGeometry(18, 18, 277, 143);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setTabChangesFocus(true);
    QPalette memoColors = Memo1->palette();
    const QColor memoBackground = displayColor(ovalith::clMenu);
    memoColors.setColor(QPalette::Base, memoBackground);
    // The background comes from the system colours, so the text colour is chosen against it and
    // not simply kept.
    memoColors.setColor(QPalette::Text,
                        ovalith::platform::readableTextColor(memoColors.color(QPalette::Text), memoBackground));
    Memo1->setPalette(memoColors);
    // defaultTextOption() gives a copy, so the changed option has to be set back on the document.
    QTextOption centred = Memo1->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    Memo1->document()->setDefaultTextOption(centred);
    Memo1->setPlainText(CreditLines.join(QLatin1Char('\n')));
    ovalith::ui::fitTexts({Memo1});

    setTabOrder(OKBtn, Memo1);
    // Enter and Space work on the button as soon as the box is shown, and Tab then goes on to the
    // memo.
    OKBtn->setFocus();

    connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::OKBtnClick);
}

// Hiding keeps the dialog and its widgets, so the same box can be shown again.
void TOKBottomDlg::OKBtnClick() { hide(); }

// A dialog takes Escape as Cancel and hides itself; this box has no Cancel.
void TOKBottomDlg::keyPressEvent(QKeyEvent* event) {
    // Returning without ignoring the event leaves it accepted, so Escape is not passed on to the
    // parent either.
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}
