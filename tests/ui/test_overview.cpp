#include "test_mainfixture.h"

#include "platform/fonts/coverageloader.h"
#include "ui/familyoverview.h"
#include "ui/widgets/overviewlist.h"
#include "ui/widgets/overviewrows.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

using ovalith::ui::OverviewList;
using ovalith::ui::OverviewRows;

namespace {

// The font list's selected entry, or none.
QString chosenEntry(const TForm1& form) {
    return Fonts(form)->currentEntry();
}

// The entry of the overview's current row, or none.
QString overviewEntry(const OverviewList* list) { return list->currentIndex().data().toString(); }

} // namespace

// The overview opened by its key from the main window, as a person opens it.
class OverviewTest : public MainWindowTest {
protected:
    TFamilyOverview* open(TForm1& form) {
        QApplication::setActiveWindow(&form);
        Fonts(form)->setFocus();
        QTest::keyClick(Fonts(form), Qt::Key_R, Qt::ControlModifier);
        auto* overview = form.findChild<TFamilyOverview*>(QStringLiteral("FamilyOverview"));
        EXPECT_NE(overview, nullptr);
        if (overview) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(overview));
        }
        return overview;
    }

    // Waits for the coverage index the overview asked for.
    static void waitForCoverage(TForm1& form) {
        auto* loader = form.findChild<ovalith::platform::CoverageLoader*>();
        ASSERT_NE(loader, nullptr);
        if (!loader->index()) {
            QSignalSpy ready(loader, &ovalith::platform::CoverageLoader::ready);
            loader->request();
            ASSERT_TRUE(ready.wait(10000));
        }
    }
};

TEST_F(OverviewTest, choosingInEither_choosesTheFamilyInTheMainWindowAndKeepsTheOtherInStep) {
    TForm1& form = startShown();
    TFamilyOverview* overview = open(form);
    ASSERT_NE(overview, nullptr);
    EXPECT_EQ(overview->windowTitle(), QStringLiteral("Family overview"));
    OverviewList* list = overview->list();
    ASSERT_EQ(list->model()->rowCount(), Fonts(form)->count());
    ASSERT_GE(Fonts(form)->count(), 3);

    // Keys in the overview: Down from nothing takes the first row, End the last, Home the first, and
    // Right and Left move as Down and Up do.
    list->setFocus();
    const struct {
        QString keys;
        Qt::Key key;
        int row;
    } moves[] = {{{}, Qt::Key_Down, 0},  {{}, Qt::Key_End, Fonts(form)->count() - 1}, {{}, Qt::Key_Home, 0},
                 {{}, Qt::Key_Right, 1}, {{}, Qt::Key_Left, 0}};
    for (const auto& move : moves) {
        QTest::keyClick(list, move.key);
        const QString entry = Fonts(form)->entryAt(move.row);
        EXPECT_EQ(chosenEntry(form), entry);
        EXPECT_EQ(QString::fromStdString(form.sample().fontName), entry);
        EXPECT_EQ(StatusBar1(form)->currentMessage(), QStringLiteral("Selected font: ") + entry);
        EXPECT_EQ(Label6(form)->text(), QStringLiteral("Charset (%1):").arg(entry));
        EXPECT_EQ(form.flags().SettingsChanged, 1);
    }

    // A click on the third row chooses it; a click on it again is a choice too.
    const QModelIndex third = list->model()->index(2, 0);
    list->scrollTo(third);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(third).center());
    EXPECT_EQ(chosenEntry(form), Fonts(form)->entryAt(2));
    EXPECT_EQ(QString::fromStdString(form.sample().fontName), Fonts(form)->entryAt(2));
    EXPECT_TRUE(Fonts(form)->viewport()->rect().intersects(Fonts(form)->visualRect(Fonts(form)->entryIndex(2))));
    const_cast<ovalith::StateFlags&>(form.flags()).SettingsChanged = 0;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(third).center());
    EXPECT_EQ(form.flags().SettingsChanged, 1);

    // The main list's choice moves the overview's current row.
    chooseFontWith(form, Qt::Key_Down);
    EXPECT_EQ(overviewEntry(list), Fonts(form)->entryAt(3));
    EXPECT_EQ(QString::fromStdString(form.sample().fontName), Fonts(form)->entryAt(3));

    // Closed, it misses nothing: opened again it shows the list and the choice as they are now.
    overview->close();
    chooseFontWith(form, Qt::Key_Down);
    EXPECT_EQ(open(form), overview);
    EXPECT_EQ(list->model()->rowCount(), Fonts(form)->count());
    EXPECT_EQ(overviewEntry(list), Fonts(form)->entryAt(4));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(chosenEntry(form), Fonts(form)->entryAt(3));
}

TEST_F(OverviewTest, filter_narrowsTheOverviewToo_andTheRowsFollowTheSample) {
    TForm1& form = startShown();
    TFamilyOverview* overview = open(form);
    ASSERT_NE(overview, nullptr);
    auto* count = overview->findChild<QLabel*>(QStringLiteral("OverviewCount"));
    // Back in the main window, as a click on it would bring it.
    QApplication::setActiveWindow(&form);
    Fonts(form)->setFocus();
    typeFontFilter(control<QLineEdit>("FontFilter"), QStringLiteral("dejavu sans"));
    if (Fonts(form)->count() == 0)
        GTEST_SKIP() << "needs the DejaVu Sans families";
    EXPECT_EQ(overview->list()->model()->rowCount(), Fonts(form)->count());
    EXPECT_EQ(count->text(), QStringLiteral("%1 families")
                                 .arg(Fonts(form)->count())
                                 .replace(QStringLiteral("1 families"), QStringLiteral("1 family")));

    // DejaVu Sans lacks the CJK characters: the row says how many of the text's it lacks.
    waitForCoverage(form);
    pasteSample(form, QStringLiteral("Abc 中文"));
    EXPECT_EQ(overview->rows()->coverageNote(QStringLiteral("DejaVu Sans")),
              QStringLiteral("lacks 2 of the text's 6 characters"));
    pasteSample(form, QStringLiteral("Abc"));
    EXPECT_EQ(overview->rows()->coverageNote(QStringLiteral("DejaVu Sans")),
              QStringLiteral("has every character of the text"));
    // The style follows the sample's.
    QTest::mouseClick(FBoldx(form), Qt::LeftButton);
    EXPECT_TRUE(overview->rows()->rowFont(QStringLiteral("DejaVu Sans")).bold());

    // Ctrl++ and Ctrl+- change the size; the whole text makes taller rows.
    QApplication::setActiveWindow(overview);
    overview->list()->setFocus();
    const int pixels = overview->rows()->pixels();
    QTest::keyClick(overview->list(), Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_GT(overview->rows()->pixels(), pixels);
    QTest::keyClick(overview->list(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(overview->rows()->pixels(), pixels);
    const int height = overview->list()->visualRect(overview->list()->model()->index(0, 0)).height();
    QTest::mouseClick(overview->findChild<QCheckBox*>(QStringLiteral("OverviewWholeText")), Qt::LeftButton);
    EXPECT_GT(overview->list()->visualRect(overview->list()->model()->index(0, 0)).height(), height);
}

// A text of right-to-left runs, combining marks, emoji and 500 characters, and a filter that leaves
// nothing: the overview paints and counts without trouble.
TEST_F(OverviewTest, hardTextsAndEmptyResults_arePaintedAndCounted) {
    TForm1& form = startShown();
    TFamilyOverview* overview = open(form);
    ASSERT_NE(overview, nullptr);
    const QString mixed = QStringLiteral("Abc שלום עולם مرحبا e\u0301 \U0001F600 ");
    QString text;
    while (text.size() < 500)
        text += mixed;
    pasteSample(form, text.left(500));
    QTest::mouseClick(overview->findChild<QCheckBox*>(QStringLiteral("OverviewWholeText")), Qt::LeftButton);
    EXPECT_FALSE(overview->list()->viewport()->grab().isNull());
    auto* count = overview->findChild<QLabel*>(QStringLiteral("OverviewCount"));
    control<QLineEdit>("FontFilter")->setText(QStringLiteral("no family is called this"));
    EXPECT_EQ(overview->list()->model()->rowCount(), 0);
    EXPECT_EQ(count->text(), QStringLiteral("0 families"));
    EXPECT_FALSE(overview->list()->viewport()->grab().isNull());
}

// A character the family lacks is drawn as the family's own missing-glyph mark: two different
// missing characters give the same pixels, where a glyph borrowed from another font would differ.
TEST_F(OverviewTest, missingCharacter_isNotDrawnFromAnotherFont) {
    TForm1& form = startShown();
    TFamilyOverview* overview = open(form);
    ASSERT_NE(overview, nullptr);
    const QString family = QStringLiteral("DejaVu Sans");
    OverviewRows* rows = overview->rows();
    const QRawFont own = QRawFont::fromFont(rows->rowFont(family));
    if (!own.isValid() || own.familyName() != family)
        GTEST_SKIP() << "needs DejaVu Sans";
    const QString first = QStringLiteral("中");
    const QString second = QStringLiteral("文");
    ASSERT_FALSE(own.supportsCharacter(first.front()));
    ASSERT_FALSE(own.supportsCharacter(second.front()));

    const int row = Fonts(form)->rowOf(family);
    ASSERT_GE(row, 0);
    const QModelIndex index = overview->list()->model()->index(row, 0);
    const auto paintRow = [&](const QString& text) {
        pasteSample(form, text);
        QStyleOptionViewItem option;
        option.initFrom(overview->list());
        option.rect = QRect(QPoint(0, 0), QSize(400, rows->rowHeight()));
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        rows->paint(&painter, option, index);
        return image;
    };
    // Another family has the characters, whose glyphs a fallback would borrow.
    if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        GTEST_SKIP() << "needs a font with Chinese characters";
    const QImage firstImage = paintRow(QStringLiteral("A") + first);
    const QImage secondImage = paintRow(QStringLiteral("A") + second);
    EXPECT_EQ(firstImage, secondImage);
    // The mark is drawn: the row with the missing character is not the row with the letter alone.
    EXPECT_NE(firstImage, paintRow(QStringLiteral("A")));
}

// A family whose font cannot be loaded, as when its file went while the program ran, is marked
// on its row, and its text is drawn in no other family's font.
TEST_F(OverviewTest, familyThatCannotBeLoaded_isMarked_andItsTextIsNotDrawnInAnotherFont) {
    TForm1& form = startShown();
    TFamilyOverview* overview = open(form);
    ASSERT_NE(overview, nullptr);
    const QString loadable = QStringLiteral("DejaVu Sans");
    if (Fonts(form)->rowOf(loadable) < 0)
        GTEST_SKIP() << "needs DejaVu Sans";
    const QString gone = QStringLiteral("Ovalith Family Whose File Went");
    ASSERT_FALSE(QFontDatabase::families().contains(gone));
    Fonts(form)->insertEntry(0, gone);
    pasteSample(form, QStringLiteral("Abc"));
    OverviewRows* rows = overview->rows();
    EXPECT_EQ(rows->rowNote(gone), QStringLiteral("its font cannot be loaded"));
    waitForCoverage(form);
    EXPECT_EQ(rows->rowNote(loadable), QStringLiteral("has every character of the text"));

    // The lower part of a row is its text's: only the background where the font cannot be loaded.
    const auto inkOf = [&](const QString& family) {
        QStyleOptionViewItem option;
        option.initFrom(overview->list());
        option.rect = QRect(QPoint(0, 0), QSize(400, rows->rowHeight()));
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        rows->paint(&painter, option, overview->list()->model()->index(Fonts(form)->rowOf(family), 0));
        painter.end();
        const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
        int ink = 0;
        for (int y = image.height() * 3 / 5; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != background;
        }
        return ink;
    };
    EXPECT_EQ(inkOf(gone), 0);
    EXPECT_GT(inkOf(loadable), 0);
}

// A frame that the key, the wheel or the filter has already spent shows the names alone and
// leaves the rows to the frames after it, each of which lays out one at least.
TEST_F(OverviewTest, aFrameSpentAlready_laysOutNoNewRow_andTheNextFramesTheRest) {
    TForm1& form = startShown();
    TFamilyOverview* overview = open(form);
    ASSERT_NE(overview, nullptr);
    OverviewRows* rows = overview->rows();
    const QAbstractItemModel* model = overview->list()->model();
    ASSERT_GE(model->rowCount(), 3);
    QStyleOptionViewItem option;
    option.initFrom(overview->list());
    option.rect = QRect(QPoint(0, 0), QSize(400, rows->rowHeight()));
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    const auto paintThree = [&] {
        for (int row = 0; row < 3; ++row)
            rows->paint(&painter, option, model->index(row, 0));
    };

    rows->setPixels(rows->pixels() + 1); // every row laid out anew
    rows->beginFrame(qint64{OverviewRows::FrameBudgetMilliseconds} * 1000000);
    paintThree();
    rows->endFrame();
    EXPECT_EQ(rows->cachedRows(), 0);
    EXPECT_TRUE(rows->deferredRows());

    // A frame nothing spent before makes one at least, so three more finish them however slow the
    // machine is.
    for (int frame = 0; frame < 3 && rows->deferredRows(); ++frame) {
        rows->beginFrame();
        paintThree();
        rows->endFrame();
    }
    EXPECT_EQ(rows->cachedRows(), 3);
    EXPECT_FALSE(rows->deferredRows());
}
