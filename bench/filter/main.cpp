// Typing into the font list's filter field of the real main window, each keystroke timed from the
// key to the window repainted with the narrowed list:
//
//   ovalith_filter
//
// Each query starts with Ctrl+E in the list, which also folds every family name the first time.
// Prints a line per keystroke ("filterkey ...": the text typed so far, the entries shown and the
// milliseconds) and a summary ("filter ...") of Ctrl+E, the first letter of the run, typing,
// Backspace and the Escape that gives the whole list back. Then a paste of 200,000 random code points
// into the field, the sample, the first comparison memo and the about box's memo, each timed from
// Ctrl+V to the window repainted ("paste ...").
#include "ui/about.h"
#include "ui/main.h"
#include "ui/prev1.h"
#include "ui/statistic.h"
#include "bench/support/programwindow.h"
#include "bench/support/stepstatistics.h"
#include "platform/trace/monotonicclock.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include "ui/widgets/fontlist.h"
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <random>

namespace {

using ovalith::bench::StepStatistics;
using ovalith::platform::monotonicMilliseconds;

// Texts a person might type: a style word many names hold, a single letter, an accented letter
// that finds the plain one, an installed family's name, and one that finds nothing.
const char* const Queries[] = {"grotesk", "e", "é", "dejavu sans mono", "qzx"};

void settle(QWidget* window) {
    window->repaint();
    QCoreApplication::processEvents();
}

// A key that types the character, as a keyboard layout with it would send it.
void typeCharacter(QWidget* field, QChar character) {
    const int key = character.unicode() < 0x80 ? int{character.toUpper().unicode()} : int{Qt::Key_unknown};
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(character));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(character));
    QApplication::sendEvent(field, &press);
    QApplication::sendEvent(field, &release);
}

double timedKey(QWidget* window, QWidget* field, Qt::Key key, QChar character = {},
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const double start = monotonicMilliseconds();
    if (character.isNull())
        QTest::keyClick(field, key, modifiers);
    else
        typeCharacter(field, character);
    settle(window);
    return monotonicMilliseconds() - start;
}

// The typed text with its blanks as "_", so that each line stays one word a value.
void printKey(const char* kind, QString typed, const ovalith::ui::FontList* list, double milliseconds) {
    typed.replace(QLatin1Char(' '), QLatin1Char('_'));
    std::printf("filterkey program=ovalith key=%s typed=\"%s\" shown=%d ms=%.2f\n", kind,
                typed.toUtf8().constData(), list->count(), milliseconds);
}

// Code points drawn at random from all of Unicode but the surrogates and the controls, the same each run.
QString randomCodePoints(int count) {
    std::mt19937 random(20261219);
    std::uniform_int_distribution<char32_t> codePoint(0x20, 0x10FFFF);
    QString text;
    while (count > 0) {
        const char32_t drawn = codePoint(random);
        if ((drawn >= 0xD800 && drawn <= 0xDFFF) || (drawn >= 0x7F && drawn < 0xA0))
            continue;
        text += QString::fromUcs4(&drawn, 1);
        --count;
    }
    return text;
}

void printSummary(const char* kind, const StepStatistics& steps, int families) {
    std::printf("filter program=ovalith families=%d keys=%s count=%zu p50=%.2f p90=%.2f max=%.2f\n", families,
                kind, steps.count(), steps.percentile(50), steps.percentile(90), steps.maximum());
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir folder;
    if (!folder.isValid() || !QDir::setCurrent(folder.path()))
        return 1;
    ovalith::bench::ProgramWindow program(argc, argv);
    if (!program.exposed())
        return 1;
    TForm1& form1 = program.form();
    auto* list = form1.findChild<ovalith::ui::FontList*>(QStringLiteral("Fonts"));
    auto* field = form1.findChild<QLineEdit*>(QStringLiteral("FontFilter"));
    if (!list || !field)
        return 1;
    const int families = list->count();
    // A family chosen in the middle of the list, which must come back into view after each query.
    form1.activateWindow();
    if (!QTest::qWaitForWindowActive(&form1))
        return 1;
    list->setFocus();
    list->setCurrentRow(families / 2);
    settle(&form1);

    StepStatistics focus, typing, backspace, escape;
    double first = -1;
    for (const char* query : Queries) {
        // Ctrl+E from the list, as a person reaches the field.
        const double reached = timedKey(&form1, list, Qt::Key_E, {}, Qt::ControlModifier);
        if (QApplication::focusWidget() != field)
            return 1;
        focus.add(reached);
        printKey("ctrl+e", QString(), list, reached);
        const QString text = QString::fromUtf8(query);
        for (qsizetype length = 1; length <= text.size(); ++length) {
            const double milliseconds = timedKey(&form1, field, Qt::Key_unknown, text[length - 1]);
            if (first < 0)
                first = milliseconds;
            else
                typing.add(milliseconds);
            printKey("type", text.left(length), list, milliseconds);
        }
        for (qsizetype length = text.size() - 1; length >= 1; --length) {
            const double milliseconds = timedKey(&form1, field, Qt::Key_Backspace);
            backspace.add(milliseconds);
            printKey("backspace", text.left(length), list, milliseconds);
        }
        const double milliseconds = timedKey(&form1, field, Qt::Key_Escape);
        escape.add(milliseconds);
        printKey("escape", QString(), list, milliseconds);
    }
    std::printf("filter program=ovalith families=%d keys=first count=1 p50=%.2f p90=%.2f max=%.2f\n", families,
                first, first, first);
    printSummary("ctrl+e", focus, families);
    printSummary("type", typing, families);
    printSummary("backspace", backspace, families);
    printSummary("escape", escape, families);

    QApplication::clipboard()->setText(randomCodePoints(200000));
    auto* comparison = new TForm2(&form1);
    auto* about = new TOKBottomDlg(&form1);
    form1.setWindows(comparison, new TForm3(&form1), about);
    comparison->show();
    about->show();
    const struct {
        const char* name;
        QWidget* window;
        QWidget* box;
    } pasteTargets[] = {{"filter", &form1, field},
                        {"sample", &form1, form1.findChild<QWidget*>(QStringLiteral("Schrift"))},
                        {"comparison", comparison, comparison->findChild<QWidget*>(QStringLiteral("Rem1"))},
                        {"about", about, about->findChild<QWidget*>(QStringLiteral("Memo1"))}};
    for (const auto& target : pasteTargets) {
        if (!target.box)
            return 1;
        if (target.box == field)
            timedKey(&form1, list, Qt::Key_E, {}, Qt::ControlModifier);
        else
            target.box->setFocus();
        const double milliseconds = timedKey(target.window, target.box, Qt::Key_V, {}, Qt::ControlModifier);
        std::printf("paste program=ovalith families=%d box=%s codepoints=200000 ms=%.2f\n", families, target.name,
                    milliseconds);
        std::fflush(stdout);
        if (target.box == field)
            timedKey(&form1, field, Qt::Key_Escape);
    }
    return 0;
}
