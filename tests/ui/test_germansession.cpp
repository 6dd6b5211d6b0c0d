// Runs in a German session (see CMakeLists.txt): Qt's own texts come in German once its
// translations are installed, while every text of the program's own stays as designed.
#include "test_mainfixture.h"

#include "platform/desktop/desktopservices.h"
#include "platform/desktop/translations.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <utility>
#include <vector>

using namespace ovalith::platform;

// Sets texts that Qt supplies against texts the program supplies, in one German session. The
// translator is installed first, then the form is started and the message boxes and dialogs are
// made with the form as parent and read without being opened. Qt's button, colour dialog title and
// file name label must come in German, while the pairs of shown and designed texts at the end must
// match exactly.
TEST_F(MainWindowTest, germanSession_platformTextsInGermanOwnTextsAsDesigned) {
    // In a session of another language the German texts below could not be expected, so the test
    // stops here.
    ASSERT_EQ(QLocale::system().language(), QLocale::German);
    // Installed before the windows are made, as the program does.
    const std::unique_ptr<QTranslator> translator(installPlatformTranslations());
    // No translator means there are no German texts to compare with, which says nothing about the
    // program.
    if (!translator)
        GTEST_SKIP() << "Qt's German translations are not installed";
    TForm1& form = startShown();

    const std::unique_ptr<QMessageBox> confirmBox = makeConfirmBox(&form, QStringLiteral("Continue?"));
    EXPECT_EQ(confirmBox->button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(makeColorDialog(&form, Qt::black)->windowTitle(), QStringLiteral("Farbauswahl"));
    FileDialogSpec spec;
    spec.title = QStringLiteral("Load Settings");
    const std::unique_ptr<QFileDialog> fileDialog = makeFileDialog(&form, spec);
    auto* fileNameLabel = fileDialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(fileNameLabel, nullptr);
    // The ampersand marks the shortcut letter and is part of the label's text.
    EXPECT_EQ(fileNameLabel->text(), QStringLiteral("Datei&name:"));

    // This German text is passed in by the test itself, so it must come out as given, with just
    // the full stop added.
    const std::unique_ptr<QMessageBox> errorBox = makeErrorBox(&form, QStringLiteral("E/A-Fehler 5"));
    auto* about = form.findChild<TOKBottomDlg*>();
    auto* stats = form.findChild<TForm3*>();
    ASSERT_NE(about, nullptr);
    ASSERT_NE(stats, nullptr);
    // The window title is compared by its first 22 characters, the length of the designed text
    // beside it.
    const std::vector<std::pair<QString, const char*>> ownTexts = {
        {form.windowTitle().left(22), "Ovalith (Version 2 .0)"},
        {File1(form)->title(), "&File"},
        {Savesettings1(form)->text(), "&Save settings"},
        {Quit1(form)->text(), "&Quit"},
        {Help1(form)->title(), "&Help"},
        {About1(form)->text(), "&About"},
        {exportButton(form, 1)->text(), "Export"},
        {Textcolor(form)->text(), "Text"},
        {form.findChild<TForm2*>()->windowTitle(), "Comparison"},
        {stats->windowTitle(), "Stats"},
        {stats->findChild<QPushButton*>(QStringLiteral("ButtonStat"))->text(), "Close"},
        {about->windowTitle(), "About"},
        {about->findChild<QPushButton*>(QStringLiteral("OKBtn"))->text(), "OK"},
        {confirmBox->windowTitle(), "Warning!"},
        {fileDialog->windowTitle(), "Load Settings"},
        {errorBox->windowTitle(), "Ovalith 2.0"},
        {errorBox->text(), "E/A-Fehler 5."},
    };
    for (const auto& [shown, designed] : ownTexts)
        EXPECT_EQ(shown, QString::fromUtf8(designed));
}
