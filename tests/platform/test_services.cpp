#include "../support/fakeservices.h"
#include "platform/desktopservices.h"
#include "platform/reaction.h"
#include "platform/services.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace ovalith::platform;

TEST(ErrorBoxText, appendsAPeriodWhenTheLastCharacterSortsAfterIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'abc' ist kein gültiger Integerwert", "'abc' ist kein gültiger Integerwert."},
        {"E/A-Fehler 7", "E/A-Fehler 7."},
        {"Ende.", "Ende."},
        {"Achtung!", "Achtung!"},
        {"Liste,", "Liste,"},
        {"Pfad/", "Pfad/."}, // "/" comes right after "." in byte order
        {"Größe ü", "Größe ü."},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

TEST(RunReaction, failureEndsTheReactionAndShowsTheErrorBox) {
    FakeServices services;
    bool finished = false;
    runReaction(services, nullptr, [&] {
        throw std::runtime_error("'12 ' ist kein gültiger Integerwert");
        finished = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(services.errorTexts, QStringList{QString::fromUtf8("'12 ' ist kein gültiger Integerwert.")});
}

TEST(RunReaction, exhaustedMemoryAndForeignFailuresAreShownToo) {
    FakeServices services;
    runReaction(services, nullptr, [] { throw std::bad_alloc(); });
    runReaction(services, nullptr, [] { throw 42; });
    runReaction(services, nullptr, [] {});
    EXPECT_EQ(services.errorTexts,
              (QStringList{errorBoxText(outOfMemoryMessage()), errorBoxText(unknownFailureMessage())}));
}

TEST(DesktopDialogs, errorBox_isCaptionedWithTheTitleAndItsTextCanBeSelected) {
    const auto box = makeErrorBox(nullptr, QStringLiteral("Dateizugriff verweigert"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Ovalith 2.0"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    EXPECT_EQ(box->text(), QStringLiteral("Dateizugriff verweigert."));
    EXPECT_EQ(box->textInteractionFlags(), Qt::TextSelectableByMouse);
}

TEST(DesktopDialogs, confirmBox_hasNoIconAndClosingItCancels) {
    const auto box = makeConfirmBox(nullptr, QStringLiteral("Continue?"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Warning!"));
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->standardButtons(), QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

TEST(DesktopDialogs, colourDialog_opensOnTheInitialColourWithEmptyCustomColours) {
    DesktopServices services;
    for (int place = 0; place < QColorDialog::customCount(); ++place)
        EXPECT_EQ(QColorDialog::customColor(place), QColor(Qt::white)) << place;
    const auto dialog = makeColorDialog(nullptr, QColor(255, 128, 0));
    EXPECT_EQ(dialog->currentColor(), QColor(255, 128, 0));
}

TEST(DesktopDialogs, fileDialogs_followTheirSpec) {
    FileDialogSpec save;
    save.purpose = FileDialogSpec::Purpose::Save;
    save.title = QStringLiteral("Save settings");
    save.filter = QStringLiteral("Ovalith settings file (.ovt)|*.ovt");
    save.defaultSuffix = QStringLiteral("ovt");
    save.fileName = QStringLiteral("last.ovt");
    save.confirmOverwrite = true;
    save.folderMustExist = true;

    const auto saveDialog = makeFileDialog(nullptr, save);
    EXPECT_EQ(saveDialog->windowTitle(), QStringLiteral("Save settings"));
    EXPECT_EQ(saveDialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(saveDialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_FALSE(saveDialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(saveDialog->nameFilters(), QStringList{QStringLiteral("Ovalith settings file (.ovt) (*.ovt)")});
    EXPECT_EQ(saveDialog->defaultSuffix(), QStringLiteral("ovt"));
    EXPECT_EQ(QDir(saveDialog->directory()).absolutePath(), QDir::current().absolutePath());

    FileDialogSpec open = save;
    open.purpose = FileDialogSpec::Purpose::Open;
    open.confirmOverwrite = false;
    open.initialDirectory = QDir::tempPath();
    const auto openDialog = makeFileDialog(nullptr, open);
    EXPECT_EQ(openDialog->acceptMode(), QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is accepted; loading it then fails silently.
    EXPECT_EQ(openDialog->fileMode(), QFileDialog::AnyFile);
    EXPECT_EQ(QDir(openDialog->directory()).absolutePath(), QDir(QDir::tempPath()).absolutePath());
}

TEST(FileDialogFilters, turnsBarSeparatedPairsIntoEntries) {
    EXPECT_EQ(fileDialogFilters(QStringLiteral("Ovalith settings file (.ovt)|*.ovt")),
              QStringList{QStringLiteral("Ovalith settings file (.ovt) (*.ovt)")});
    EXPECT_EQ(fileDialogFilters(QStringLiteral("Texts|*.txt;*.text|All|*")),
              (QStringList{QStringLiteral("Texts (*.txt *.text)"), QStringLiteral("All (*)")}));
    EXPECT_TRUE(fileDialogFilters(QString()).isEmpty());
}

TEST(HelpFileName, isKeptByTheApplication) {
    setHelpFileName(QStringLiteral("/usr/share/ovalith/ov.hlp"));
    EXPECT_EQ(helpFileName(), QStringLiteral("/usr/share/ovalith/ov.hlp"));
    setHelpFileName(QString());
    EXPECT_TRUE(helpFileName().isEmpty());
}
