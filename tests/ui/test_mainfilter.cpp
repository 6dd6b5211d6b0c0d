#include "test_mainfixture.h"

#include "ui/widgets/charactermap.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

QStringList entriesOf(const ovalith::ui::FontList* list) {
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->entryAt(row));
    return entries;
}

QStringList containing(const QStringList& entries, const QString& text) {
    QStringList found;
    for (const QString& entry : entries) {
        if (entry.contains(text, Qt::CaseInsensitive))
            found.append(entry);
    }
    return found;
}

// The selected entry's text, or none.
QString currentEntry(const ovalith::ui::FontList* list) {
    return list->currentEntry();
}

bool inView(const ovalith::ui::FontList* list, int row) {
    return list->viewport()->rect().intersects(list->visualRect(list->entryIndex(row)));
}

} // namespace

// The filter is reached by its key from anywhere in the window, and typing narrows the list.
class FontFilterTest : public MainWindowTest {
protected:
    TForm1& startFiltering(const std::optional<std::string>& settings = std::nullopt) {
        TForm1& form = startShown(settings);
        fonts = control<ovalith::ui::FontList>("Fonts");
        filter = control<QLineEdit>("FontFilter");
        whole = entriesOf(fonts);
        return form;
    }

    void typeFilter(const QString& text) { typeFontFilter(filter, text); }

    QString countShown() const {
        const auto* count = filter->findChild<QLabel*>(QStringLiteral("FilterCount"));
        return count && count->isVisible() ? count->text() : QString();
    }

    ovalith::ui::FontList* fonts = nullptr;
    QLineEdit* filter = nullptr;
    QStringList whole;
};

TEST_F(FontFilterTest, typing_narrowsToTheNamesContainingItIgnoringCaseAndShowsTheCount) {
    TForm1& form = startFiltering();
    const QStringList dejaVu = containing(whole, QStringLiteral("dejavu sans"));
    if (dejaVu.size() < 2)
        GTEST_SKIP() << "needs two DejaVu Sans families";
    // The key reaches the field from the sample text box too, and the field is outside the Tab order.
    control<QWidget>("Schrift")->setFocus();
    typeFilter(QStringLiteral("dejavu sans"));
    EXPECT_EQ(entriesOf(fonts), dejaVu);
    EXPECT_EQ(countShown(), QString::number(dejaVu.size()));
    EXPECT_EQ(filter->focusPolicy(), Qt::ClickFocus);

    // Narrowing chooses nothing: the sample, the status bar and the flags stay.
    EXPECT_EQ(form.sample().fontName, "System");
    EXPECT_EQ(form.flags().SettingsChanged, 0);
    EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(), QStringLiteral("Selected font: System"));

    filter->clear();
    QTest::keyClicks(filter, QStringLiteral("qqqzzz"));
    EXPECT_EQ(fonts->count(), 0);
    EXPECT_EQ(countShown(), QStringLiteral("0"));
}

TEST_F(FontFilterTest, accentsTyped_matchThePlainLetters) {
    startFiltering();
    const QStringList dejaVu = containing(whole, QStringLiteral("dejavu"));
    if (dejaVu.isEmpty())
        GTEST_SKIP() << "needs a DejaVu family";
    typeFilter(QStringLiteral("DÉJÀVU"));
    EXPECT_EQ(entriesOf(fonts), dejaVu);
}

TEST_F(FontFilterTest, escapeInTheFieldOrInTheList_givesTheWholeListBackWithTheChoiceInView) {
    startFiltering();
    // A view of five entries, so the whole list is longer than it with any set of installed fonts.
    ASSERT_GE(whole.size(), 10);
    fonts->resize(fonts->width(), 5 * fonts->visualRect(fonts->entryIndex(0)).height() + 2 * fonts->frameWidth());
    ASSERT_FALSE(inView(fonts, static_cast<int>(whole.size()) - 1));
    const int last = static_cast<int>(whole.size()) - 1;
    const QString chosen = whole[last];
    clickEntry(window(), last);
    ASSERT_EQ(currentEntry(fonts), chosen);

    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "Escape in the list" : "Escape in the field");
        typeFilter(chosen);
        ASSERT_EQ(currentEntry(fonts), chosen) << "the choice stays while it is shown";
        if (fromList)
            fonts->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(filter->text(), QString());
        EXPECT_EQ(QApplication::focusWidget(), fonts);
        EXPECT_EQ(entriesOf(fonts), whole);
        EXPECT_EQ(countShown(), QString());
        EXPECT_EQ(currentEntry(fonts), chosen);
        EXPECT_TRUE(inView(fonts, last));
    }

    // A filter that hides the chosen family leaves nothing selected; the family comes back with
    // the whole list.
    typeFilter(QStringLiteral("qqqzzz"));
    EXPECT_EQ(fonts->currentRow(), -1);
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(currentEntry(fonts), chosen);
    EXPECT_TRUE(inView(fonts, last));
}

TEST_F(FontFilterTest, browsingTheNarrowedList_choosesAsTheWholeListDoes) {
    TForm1& form = startFiltering();
    const QStringList dejaVu = containing(whole, QStringLiteral("dejavu"));
    if (dejaVu.size() < 3)
        GTEST_SKIP() << "needs three DejaVu families";
    typeFilter(QStringLiteral("dejavu"));
    const auto expectChosen = [&](const QString& entry) {
        EXPECT_EQ(QString::fromStdString(form.sample().fontName), entry);
        EXPECT_EQ(form.flags().SettingsChanged, 1);
        EXPECT_EQ(control<QStatusBar>("StatusBar1")->currentMessage(),
                  QStringLiteral("Selected font: ") + entry);
        EXPECT_EQ(control<QLabel>("Label6")->text(), QStringLiteral("Charset (%1):").arg(entry));
        EXPECT_EQ(control<QWidget>("Charset")->font().family(), entry);
    };

    // Down in the field goes on to the list, which starts from its first entry.
    QTest::keyClick(filter, Qt::Key_Down);
    expectChosen(dejaVu[0]);
    EXPECT_EQ(QApplication::focusWidget(), filter);
    // Enter moves to the list, where the arrow keys and End go on as in the whole list.
    QTest::keyClick(filter, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), fonts);
    QTest::keyClick(fonts, Qt::Key_Down);
    expectChosen(dejaVu[1]);
    QTest::keyClick(fonts, Qt::Key_End);
    expectChosen(dejaVu.last());
    clickEntry(window(), 0);
    expectChosen(dejaVu[0]);

    // The family chosen in the narrowed list is the one the whole list comes back with.
    QTest::keyClick(fonts, Qt::Key_Escape);
    ASSERT_EQ(fonts->count(), whole.size());
    EXPECT_EQ(currentEntry(fonts), dejaVu[0]);
    QTest::keyClick(fonts, Qt::Key_Down);
    expectChosen(whole[whole.indexOf(dejaVu[0]) + 1]);
}

TEST_F(FontFilterTest, loadingAFamilyTheFilterHides_clearsTheFilterAndSelectsIt) {
    TForm1& form = startFiltering();
    if (containing(whole, QStringLiteral("dejavu")).isEmpty() || !whole.contains(QStringLiteral("Default")))
        GTEST_SKIP() << "needs a DejaVu family and the Default entry";
    QFile file(inFolder(QStringLiteral("default.ovt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settingsFile("Default", "8").c_str());
    file.close();
    QFile missing(inFolder(QStringLiteral("missing.ovt")));
    ASSERT_TRUE(missing.open(QIODevice::WriteOnly));
    missing.write(settingsFile("No Such Family 4711", "8").c_str());
    missing.close();

    // A family that is not installed at all leaves the filter as it is.
    typeFilter(QStringLiteral("dejavu"));
    const QStringList narrowed = entriesOf(fonts);
    services.fileAnswers = {inFolder(QStringLiteral("missing.ovt"))};
    QTest::keyClick(filter, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(form.sample().fontName, "No Such Family 4711");
    EXPECT_EQ(entriesOf(fonts), narrowed);

    services.fileAnswers = {inFolder(QStringLiteral("default.ovt"))};
    QTest::keyClick(filter, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(filter->text(), QString());
    EXPECT_EQ(entriesOf(fonts), whole);
    EXPECT_EQ(currentEntry(fonts), QStringLiteral("Default"));
    EXPECT_TRUE(inView(fonts, fonts->currentRow()));
}
