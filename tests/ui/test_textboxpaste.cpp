#include "test_mainfixture.h"
#include "test_textlines.h"
#include "ui/widgets/boundedlineedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

#include <string>
#include <utility>

namespace {

// A text box of one of the program's windows, and how the user brings that window up.
struct TextBoxCase {
    const char* name;
    enum Opening { MainWindow, ComparisonButton, AboutShortcut } opening;
};

void PrintTo(const TextBoxCase& c, std::ostream* os) { *os << c.name; }

class PasteInto : public MainWindowTest, public testing::WithParamInterface<TextBoxCase> {
protected:
    QPlainTextEdit* openBox(const TextBoxCase& c) {
        TForm1& form = startShown(settingsFile("Default", "8"));
        if (c.opening == TextBoxCase::ComparisonButton)
            QTest::mouseClick(control<QPushButton>("Button10"), Qt::LeftButton);
        else if (c.opening == TextBoxCase::AboutShortcut)
            QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
        auto* box = control<QPlainTextEdit>(c.name);
        if (box == nullptr)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowActive(box->window()));
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        return box;
    }
};

// The boxes that take a paste of any length.
class PasteIntoUnlimitedBox : public PasteInto {};

} // namespace

// A clipboard that nobody owns offers data without a single format.
TEST_P(PasteInto, clipboardWithoutFormats_changesNothingAndLaterTextStillPastes) {
    QPlainTextEdit* box = openBox(GetParam());
    ASSERT_NE(box, nullptr);
    const QString before = box->toPlainText();
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } pastes[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                  {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        QApplication::clipboard()->setMimeData(new QMimeData);
        ASSERT_TRUE(QApplication::clipboard()->mimeData()->formats().isEmpty());
        QTest::keyClick(box, paste.key, paste.modifiers);
        EXPECT_EQ(box->toPlainText(), before);
    }

    QApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), before + QStringLiteral("x"));
}

namespace {

// A clipboard whose owner answers one question and leaves, as a real owner that serves one request,
// or dies in a transfer, does: it lists its formats once and hands out its text once, and asked
// again it has neither.
class DepartingSource : public QMimeData {
public:
    explicit DepartingSource(QString text) : m_text(std::move(text)) {}
    QStringList formats() const override {
        return std::exchange(m_formatsAsked, true) ? QStringList() : QStringList{QStringLiteral("text/plain")};
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (!format.startsWith(QLatin1String("text/plain")) || std::exchange(m_textAsked, true))
            return {};
        return m_text;
    }

private:
    QString m_text;
    mutable bool m_formatsAsked = false;
    mutable bool m_textAsked = false;
};

} // namespace

// Qt's text control asks its source again for the formats and faults on a source that has none: the
// box reads the clipboard once and pastes what it got then, or nothing.
TEST_P(PasteInto, clipboardWhoseOwnerAnswersOnce_pastesWhatItGaveOrNothing) {
    QPlainTextEdit* box = openBox(GetParam());
    ASSERT_NE(box, nullptr);
    const QString before = box->toPlainText();
    QApplication::clipboard()->setMimeData(new DepartingSource(QStringLiteral("y")));
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(box->toPlainText(), before + QStringLiteral("y"));

    box->moveCursor(QTextCursor::End);
    box->textCursor().deletePreviousChar();
    auto* departed = new DepartingSource(QStringLiteral("z"));
    departed->text();
    QApplication::clipboard()->setMimeData(departed);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), before);
}

// Each box draws a pasted text in its own font alone, also after its window set the font: merging
// fonts would have Qt search fallbacks among every installed family for each script of the paste.
TEST_P(PasteInto, boxShowsAPasteInItsOwnFontAlone) {
    QPlainTextEdit* box = openBox(GetParam());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->font().styleStrategy() & QFont::NoFontMerging);
    box->setFont(QFont(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(box->font().styleStrategy() & QFont::NoFontMerging);
}

// In a box without a length limit a pasted run of thousands breaks anywhere, as the sample box
// shows such a text, and the words beside it too.
TEST_P(PasteIntoUnlimitedBox, textWithARunOfThousands_breaksAnywhere) {
    QPlainTextEdit* box = openBox(GetParam());
    ASSERT_NE(box, nullptr);
    // Broken anywhere, the run starts on the line of the word before it.
    const QString text = QStringLiteral("A few words ") + QString(5000, QLatin1Char('x')) +
                         QStringLiteral(" and a few after it");
    box->clear();
    QApplication::clipboard()->setText(text);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);

    ASSERT_EQ(box->toPlainText(), text);
    const QTextLayout* shown = box->document()->firstBlock().layout();
    ASSERT_GT(shown->lineCount(), 2);
    EXPECT_EQ(lineStarts(*shown), lineStarts(text, box->font(), shown->lineAt(0).width(),
                                             box->document()->defaultTextOption(), QTextOption::WrapAnywhere));
}

INSTANTIATE_TEST_SUITE_P(EveryTextBox, PasteInto,
                         testing::Values(TextBoxCase{"Schrift", TextBoxCase::MainWindow},
                                         TextBoxCase{"GetChar", TextBoxCase::MainWindow},
                                         TextBoxCase{"Rem1", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Rem2", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Rem3", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Rem4", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Rem5", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Memo1", TextBoxCase::AboutShortcut}),
                         [](const testing::TestParamInfo<TextBoxCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(EveryTextBox, PasteIntoUnlimitedBox,
                         testing::Values(TextBoxCase{"Rem1", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Rem5", TextBoxCase::ComparisonButton},
                                         TextBoxCase{"Memo1", TextBoxCase::AboutShortcut}),
                         [](const testing::TestParamInfo<TextBoxCase>& info) {
                             return std::string(info.param.name);
                         });

// Every line edit of every window takes a few hundred characters at most, so no paste is laid out at a
// length that keeps the window from answering: the filter field keeps the start of a long paste.
TEST_F(MainWindowTest, everyLineEdit_takesAtMostAFewHundredCharactersOfAPaste) {
    TForm1& form = startShown(settingsFile("Default", "8"));
    QTest::mouseClick(control<QPushButton>("Button9"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Button10"), Qt::LeftButton);
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier);
    int boxes = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_NE(qobject_cast<ovalith::ui::BoundedLineEdit*>(box), nullptr);
            EXPECT_LE(box->maxLength(), 500);
            EXPECT_TRUE(box->font().styleStrategy() & QFont::NoFontMerging);
            ++boxes;
        }
    }
    EXPECT_GE(boxes, 5);

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Fonts(form)->setFocus();
    auto* filter = control<QLineEdit>("FontFilter");
    typeFontFilter(filter, QStringLiteral("a"));
    QString pasted;
    for (int i = 0; i < 200000; ++i)
        pasted += QChar(u'a' + i % 26);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(filter, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(filter->text(), QStringLiteral("a") + pasted.left(ovalith::ui::BoundedLineEdit::MaxLength - 1));
}
