/*
 * Tests what the program asks of the desktop: message boxes, colour and file dialogs, the handling
 * of a chosen file name, and the error box shown when a reaction throws. Most dialogs are built by
 * their make functions and checked without being run; the colour dialog does run and is answered
 * by a timer from inside its own event loop. Choosing a file is tested with functions passed in
 * for the dialog and for the questions to the user, so the whole exchange can be scripted. Tests
 * that change settings of the process put them back at their end.
 */
#include "../support/fakeservices.h"
#include "platform/desktop/chosenfile.h"
#include "platform/desktop/desktopservices.h"
#include "platform/desktop/reaction.h"
#include "platform/desktop/services.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace ovalith::platform;

// Failures show paths as text.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

TEST(ErrorBoxText, appendsAPeriodWhenTheLastCharacterSortsAfterIt) {
    // The period depends on the last character's place in byte order. "!" and "," sort before "."
    // and stay as they are, as does "." itself; "/", digits and letters, "ü" among them, sort
    // after it and get a period. An empty text stays empty.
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
    // The throw leaves the lambda at once, so the flag stays false. runReaction itself returns
    // normally, or the checks below would not be reached, and the exception's text arrives with
    // the error box's period added.
    runReaction(services, nullptr, [&] {
        throw std::runtime_error("'12 ' ist kein gültiger Integerwert");
        finished = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(services.errorTexts, QStringList{QString::fromUtf8("'12 ' ist kein gültiger Integerwert.")});
}

TEST(RunReaction, exhaustedMemoryAndForeignFailuresAreShownToo) {
    FakeServices services;
    // Running out of memory gets a message of its own, not the exception's text. The thrown number
    // is no std::exception and has no text to show, so it gets a general message. The third
    // reaction succeeds and adds nothing, which leaves exactly two texts in this order.
    runReaction(services, nullptr, [] { throw std::bad_alloc(); });
    runReaction(services, nullptr, [] { throw 42; });
    runReaction(services, nullptr, [] {});
    EXPECT_EQ(services.errorTexts,
              (QStringList{errorBoxText(outOfMemoryMessage()), errorBoxText(unknownFailureMessage())}));
}

TEST(DesktopDialogs, errorBox_isCaptionedWithTheTitleAndItsTextCanBeSelected) {
    // The box adds the closing period itself, so a caller passes the bare message; one passed
    // through errorBoxText before stays the same, since it already ends in a period.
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
    // The escape button answers both the Escape key and the closing of the window, so neither can
    // be taken for a yes.
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::Cancel));
}

// A message box quotes names from outside, a file's path or a font's name: as typed, never as markup.
TEST(DesktopDialogs, everyMessageBox_showsItsTextAsTyped) {
    // Read as rich text, this would lose its tags and turn the last four characters into a "<". It
    // contains no slash, because the replace box shows only the part of a path after the last one.
    const QString markup = QStringLiteral("<img src=zero><b>bold &lt;");
    std::vector<std::unique_ptr<QMessageBox>> boxes;
    boxes.push_back(makeConfirmBox(nullptr, markup));
    boxes.push_back(makeErrorBox(nullptr, markup));
    boxes.push_back(makeReplaceBox(nullptr, QStringLiteral("Save settings"), markup));
    boxes.push_back(makeFolderMissingBox(nullptr, QStringLiteral("Save settings"), markup));
    for (const auto& box : boxes) {
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        // Looks for the text inside the box's own, as the boxes put words around it, or at least a
        // period after it in the error box.
        EXPECT_TRUE(box->text().contains(markup)) << box->text().toStdString();
    }
}

TEST(DesktopDialogs, colourDialog_opensOnTheInitialColourWithEmptyCustomColours) {
    DesktopServices services;
    // Custom colours belong to the QColorDialog class and not to one dialog, so they are read
    // through static calls without opening one.
    for (int place = 0; place < QColorDialog::customCount(); ++place)
        EXPECT_EQ(QColorDialog::customColor(place), QColor(Qt::white)) << place;
    const auto dialog = makeColorDialog(nullptr, QColor(255, 128, 0));
    EXPECT_EQ(dialog->currentColor(), QColor(255, 128, 0));
}

namespace {

std::string fileBytes(const QString& path) {
    QFile file(path);
    // A missing file gives a text of its own, so that it cannot be mistaken for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(no file)";
}

// Closes the colour dialog once it runs: accepted on red after adding a custom colour, or cancelled.
void answerColorDialog(bool accept) {
    // Has to be called before pickColor, which does not return until its dialog is closed. The
    // timer fires in the event loop the dialog runs, when the dialog is already the active modal
    // widget. The flag is captured by value because this function has returned by then.
    QTimer::singleShot(0, [accept] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (!accept) {
            dialog->reject();
            return;
        }
        // Set before the buttons are clicked, since the colour added to the custom ones is the
        // current one.
        dialog->setCurrentColor(Qt::red);
        // The button is internal to Qt's dialog and is found by its label, which assumes Qt's
        // English texts.
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text().contains(QStringLiteral("Custom")))
                button->click();
        dialog->accept();
    });
}

} // namespace

// Qt keeps the custom colours of every Qt program of the user in one file of the configuration folder:
// the program's empty places never reach it, nor does a colour added in its dialog.
TEST(DesktopDialogs, colourDialog_leavesTheSharedQtSettingsFileAsItWas) {
    // QSettings can set the folder of the user's settings but has no call to read it, so it is
    // taken from the path of a settings file. This must happen before setPath below changes it.
    const QString userSettings =
        QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).path();
    // A null array means that the variable was not set, which is not the same as empty; the end of
    // the test uses this to choose between removing and restoring it.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The variable alone would come too late, as the QSettings object above has already made Qt
    // settle its folders.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    const QString file = config.filePath(QStringLiteral("QtProject.conf"));
    // Entries as other Qt programs of the user would have left them, with a custom colour among
    // them: the very key that a saving dialog would write over.
    const std::string kept = "[FileDialog]\nlastVisited=file:///home\n\n[Qt]\ncustomColors\\0=4278190335\n";
    {
        // The enclosing block closes the file, so its bytes are on disk before the dialog can read
        // them.
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(kept.data(), static_cast<qint64>(kept.size()));
    }

    DesktopServices services;
    answerColorDialog(true);
    // The dialog opens on black, so red can only come from the answer, which has also added red to
    // the custom colours.
    EXPECT_EQ(services.pickColor(nullptr, Qt::black), QColor(Qt::red));
    answerColorDialog(false);
    EXPECT_EQ(services.pickColor(nullptr, Qt::black), std::nullopt);
    // Compared byte for byte after one accepted and one cancelled dialog, so even a rewrite with
    // the same meaning would show.
    EXPECT_EQ(fileBytes(file), kept);

    // The other starting point: when there is no such file, accepting a colour must not create
    // one.
    QFile::remove(file);
    answerColorDialog(true);
    (void)services.pickColor(nullptr, Qt::black);
    EXPECT_FALSE(QFile::exists(file));

    // Settings paths and environment last as long as the process, so both are put back for the
    // tests after this one.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
    if (configHome.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", configHome);
}

namespace {

// The common starting point of the file tests: a save dialog that asks before replacing a file and
// insists on an existing folder. Tests change single fields of their copy. The filter is a
// description and a pattern with a bar between them.
FileDialogSpec saveSettingsSpec() {
    FileDialogSpec save;
    save.purpose = FileDialogSpec::Purpose::Save;
    save.title = QStringLiteral("Save settings");
    save.filter = QStringLiteral("Ovalith settings file (.ovt)|*.ovt");
    save.defaultSuffix = QStringLiteral("ovt");
    save.fileName = QStringLiteral("last.ovt");
    save.confirmOverwrite = true;
    save.folderMustExist = true;
    return save;
}

} // namespace

TEST(DesktopDialogs, fileDialogs_followTheirSpec) {
    const FileDialogSpec save = saveSettingsSpec();
    const auto saveDialog = makeFileDialog(nullptr, save);
    EXPECT_EQ(saveDialog->windowTitle(), QStringLiteral("Save settings"));
    EXPECT_EQ(saveDialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(saveDialog->fileMode(), QFileDialog::AnyFile);
    // The services ask about the file that is written, which may not be the name the dialog saw.
    EXPECT_TRUE(saveDialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(saveDialog->nameFilters(), QStringList{QStringLiteral("Ovalith settings file (.ovt) (*.ovt)")});
    // A desktop's dialog would return the typed name and Qt would add the suffix after it; the
    // services add it themselves.
    EXPECT_TRUE(saveDialog->defaultSuffix().isEmpty());
    // The spec names no initial directory, so the dialog starts in the current folder.
    EXPECT_EQ(QDir(saveDialog->directory()).absolutePath(), QDir::current().absolutePath());

    FileDialogSpec open = save;
    open.purpose = FileDialogSpec::Purpose::Open;
    open.confirmOverwrite = false;
    open.initialDirectory = QDir::tempPath();
    const auto openDialog = makeFileDialog(nullptr, open);
    EXPECT_EQ(openDialog->acceptMode(), QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist is accepted; loading it then fails silently.
    EXPECT_EQ(openDialog->fileMode(), QFileDialog::AnyFile);
    // Both sides go through QDir, so a different spelling of the same path makes no difference.
    EXPECT_EQ(QDir(openDialog->directory()).absolutePath(), QDir(QDir::tempPath()).absolutePath());
}

TEST(DesktopDialogs, openDialogForSeveralFiles_takesExistingFilesOnly) {
    FileDialogSpec open;
    open.filter = QStringLiteral("Font files|*.ttf;*.otf|All files|*");
    open.severalFiles = true;
    const auto dialog = makeFileDialog(nullptr, open);
    // Choosing several files asks for existing ones, unlike the single open dialog above, which
    // accepts any typed name.
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(dialog->nameFilters(),
              (QStringList{QStringLiteral("Font files (*.ttf *.otf)"), QStringLiteral("All files (*)")}));
}

// The file type chosen decides the suffix a bare name gets, and the dialog opens on it again.
TEST(DesktopDialogs, selectedFileType_givesTheSuffix_andIsShownAgain) {
    FileDialogSpec save = saveSettingsSpec();
    save.filter = QStringLiteral("PDF document (.pdf)|*.pdf|PNG image (.png)|*.png|Any|*");
    save.defaultSuffix = QStringLiteral("pdf");
    // Nothing is selected yet, so the default suffix applies. Once the PNG type is selected, the
    // suffix comes from its pattern.
    EXPECT_EQ(selectedSuffix(save), QStringLiteral("pdf"));
    save.selectedFilter = QStringLiteral("PNG image (.png)");
    EXPECT_EQ(selectedSuffix(save), QStringLiteral("png"));
    const auto dialog = makeFileDialog(nullptr, save);
    // Makes Qt's own dialog answer for the selected filter, so the result does not depend on the
    // desktop's dialog.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The dialog knows the entry with its pattern at the end, "PNG image (.png) (*.png)", and the
    // spec keeps only the description. This checks the way back from one to the other.
    EXPECT_EQ(selectedFilterDescription(save, dialog->selectedNameFilter()), QStringLiteral("PNG image (.png)"));
    EXPECT_EQ(selectedFilterDescription(save, QStringLiteral("Any (*)")), QStringLiteral("Any"));
    // A type without a suffix of its own leaves the default.
    save.selectedFilter = QStringLiteral("Any");
    EXPECT_EQ(selectedSuffix(save), QStringLiteral("pdf"));
    const QTemporaryDir folder;
    // Answers no to each replace question and ignores missing folders. The file does not exist in
    // the new folder, so settling it needs no answer.
    const ChosenFileQuestions never{[](const QString&) { return false; }, [](const QString&) {}};
    save.selectedFilter = QStringLiteral("PNG image (.png)");
    // The bare name "spec" gets the suffix of the selected type, png, and not the default pdf.
    EXPECT_EQ(settleChosenFile(save, folder.filePath("spec"), never).path, folder.filePath("spec.png"));
}

TEST(DesktopDialogs, fileDialog_showsTheFileTypeByItsDescriptionAlone) {
    const auto dialog = makeFileDialog(nullptr, saveSettingsSpec());
    EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
    // The combo box is part of Qt's own dialog and is found by the object name Qt gives it, so a
    // desktop's dialog would have none to look at.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    const auto* fileType = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(fileType, nullptr);
    ASSERT_EQ(fileType->count(), 1);
    // What is hidden is the pattern added behind the description; the "(.ovt)" shown here belongs
    // to the description itself.
    EXPECT_EQ(fileType->itemText(0), QStringLiteral("Ovalith settings file (.ovt)"));
}

TEST(DesktopDialogs, replaceBox_answersNoUnlessYesIsChosen) {
    const auto box =
        makeReplaceBox(nullptr, QStringLiteral("Save settings"), QStringLiteral("/home/a/new.ovt"));
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Save settings"));
    // The box is given a whole path but names only the file, while the folder box below shows the
    // full path.
    EXPECT_EQ(box->text(), QStringLiteral("new.ovt already exists.\nDo you want to replace it?"));
    EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
    // Enter and Escape both keep the file.
    EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
    EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));

    const auto folderBox =
        makeFolderMissingBox(nullptr, QStringLiteral("Save settings"), QStringLiteral("/home/a/nodir"));
    EXPECT_EQ(folderBox->text(),
              QStringLiteral("/home/a/nodir\nDirectory not found.\nPlease verify the correct "
                             "directory name was given."));
    EXPECT_EQ(folderBox->standardButtons(), QMessageBox::Ok);
}

// The texts are Qt's own, so Qt's translations carry them: a typo would leave them English.
TEST(DesktopDialogs, replaceQuestionAndFolderMessage_comeInTheLanguageOfQtsTranslations) {
    QTranslator german;
    // load fails when the translation file is not installed, and then there is nothing to compare
    // with, so the test is skipped instead of failed.
    if (!german.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "Qt's German translations are not installed";
    QCoreApplication::installTranslator(&german);
    const QString question = replaceExistingQuestion(QStringLiteral("/home/a/new.ovt"));
    const QString message = folderMissingMessage(QStringLiteral("/home/a/nodir"));
    // Removed before the first check, so the German texts reach only the two calls above and the
    // translator is out of use before it is destroyed.
    QCoreApplication::removeTranslator(&german);
    EXPECT_EQ(question,
              QString::fromUtf8("Die Datei new.ovt existiert bereits.\nSoll sie überschrieben werden?"));
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("/home/a/nodir\nDas Verzeichnis konnte nicht gefunden werden.")))
        << message.toStdString();
}

TEST(ChosenFile, defaultSuffixIsAddedOnlyToAFileNameWithoutADot) {
    // Only a dot after the last slash counts, and any such dot will do: "new.txt" keeps its suffix
    // and "new." stays as it is. An empty suffix adds nothing, not even a dot.
    const struct {
        const char* path;
        const char* suffix;
        const char* result;
    } cases[] = {
        {"/home/a/new", "ovt", "/home/a/new.ovt"},
        {"/home/a.b/new", "ovt", "/home/a.b/new.ovt"}, // a dot in a folder's name does not count
        {"/home/a/new.ovt", "ovt", "/home/a/new.ovt"},
        {"/home/a/new.txt", "ovt", "/home/a/new.txt"},
        {"/home/a/new.", "ovt", "/home/a/new."},
        {"/home/a/new", "", "/home/a/new"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultSuffix(QString::fromUtf8(c.path), QString::fromUtf8(c.suffix)),
                  QString::fromUtf8(c.result))
            << c.path;
}

// Whatever dialog returned the name, the file written is the one asked about when it exists, in a
// folder that exists, and no other file is asked about: "plain" writes plain.ovt, whether or not a
// file "plain" is there.
TEST(ChosenFile, settlesTheNameTheDialogReturned) {
    // Each row is one name as a dialog returned it, with the user's answer and what must follow.
    // The suffix is added before the file is looked for, so "both" asks about both.ovt although a
    // file "both" exists too. Rows that answer no and still end in Use show that no question was
    // asked, or that overwriting needs no confirmation.
    const struct {
        const char* name;
        FileDialogSpec::Purpose purpose;
        bool confirmOverwrite;
        bool replaceAnswer;
        SettledFile::Step step;
        const char* path; // relative to the folder; empty: the name the dialog was opened on
        const char* askedToReplace;
        bool folderReported;
    } cases[] = {
        {"fresh", FileDialogSpec::Purpose::Save, true, false, SettledFile::Step::Use, "fresh.ovt", "", false},
        {"new", FileDialogSpec::Purpose::Save, true, true, SettledFile::Step::Use, "new.ovt", "new.ovt", false},
        {"new", FileDialogSpec::Purpose::Save, true, false, SettledFile::Step::Reopen, "new.ovt", "new.ovt",
         false},
        {"new.ovt", FileDialogSpec::Purpose::Save, true, true, SettledFile::Step::Use, "new.ovt", "new.ovt",
         false},
        {"new.ovt", FileDialogSpec::Purpose::Save, true, false, SettledFile::Step::Reopen, "new.ovt", "new.ovt",
         false},
        {"plain", FileDialogSpec::Purpose::Save, true, false, SettledFile::Step::Use, "plain.ovt", "", false},
        {"both", FileDialogSpec::Purpose::Save, true, false, SettledFile::Step::Reopen, "both.ovt", "both.ovt",
         false},
        {"new", FileDialogSpec::Purpose::Save, false, false, SettledFile::Step::Use, "new.ovt", "", false},
        {"nodir/new", FileDialogSpec::Purpose::Save, true, true, SettledFile::Step::Reopen, "", "", true},
        {"new", FileDialogSpec::Purpose::Open, false, false, SettledFile::Step::Use, "new.ovt", "", false},
        {"nodir/new", FileDialogSpec::Purpose::Open, false, false, SettledFile::Step::Use, "nodir/new.ovt", "",
         false},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Opening for writing is enough to create these empty files. "fresh" and "nodir" are left out
    // on purpose, for the rows about a new file and a missing folder.
    for (const char* name : {"new.ovt", "plain", "both", "both.ovt"}) {
        QFile existing(folder.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }

    for (const auto& c : cases) {
        FileDialogSpec spec = saveSettingsSpec();
        spec.purpose = c.purpose;
        spec.confirmOverwrite = c.confirmOverwrite;
        // Only saving insists on the folder, so the same "nodir/new" sends a save dialog back but
        // is used as it is when opening.
        spec.folderMustExist = c.purpose == FileDialogSpec::Purpose::Save;
        QStringList askedToReplace;
        QStringList missingFolders;
        const ChosenFileQuestions questions{[&](const QString& path) {
                                                askedToReplace.append(path);
                                                return c.replaceAnswer;
                                            },
                                            [&](const QString& missing) { missingFolders.append(missing); }};

        const SettledFile settled =
            settleChosenFile(spec, folder.filePath(QString::fromUtf8(c.name)), questions);

        const std::string label = std::string(c.name) + (c.replaceAnswer ? " yes" : " no");
        EXPECT_EQ(settled.step, c.step) << label;
        // A refused replacement reopens the dialog on the refused name, while a missing folder
        // reopens it on the name it had before, here the spec's own.
        EXPECT_EQ(settled.path, *c.path ? folder.filePath(QString::fromUtf8(c.path)) : spec.fileName) << label;
        // The whole list is compared, so a second question or one about another file would fail as
        // well.
        EXPECT_EQ(askedToReplace, *c.askedToReplace
                                      ? QStringList{folder.filePath(QString::fromUtf8(c.askedToReplace))}
                                      : QStringList())
            << label;
        EXPECT_EQ(missingFolders,
                  c.folderReported ? QStringList{folder.filePath(QStringLiteral("nodir"))} : QStringList())
            << label;
    }
}

// The dialog comes back after a "No" or a missing folder until a name is settled or the user
// cancels; a cancel keeps the name the dialog remembered.
TEST(ChosenFile, dialogOpensAgainUntilTheNameIsSettled) {
    // In the first row the dialog opens on last.ovt and returns "new", which settles to new.ovt.
    // That file exists and the answer is no, so the dialog opens again, now on new.ovt, and is
    // cancelled. Nothing is chosen, and the spec goes back to last.ovt.
    const struct {
        const char* name;
        std::vector<const char*> dialogAnswers; // empty: cancelled
        std::deque<bool> replaceAnswers;
        std::vector<const char*> openedOn;
        const char* result; // empty: nothing chosen
        int folderMessages;
    } cases[] = {
        {"noThenCancel", {"new", ""}, {false}, {"last.ovt", "new.ovt"}, "", 0},
        {"noThenYes", {"new", "new"}, {false, true}, {"last.ovt", "new.ovt"}, "new.ovt", 0},
        {"missingFolderThenFresh", {"nodir/new", "fresh"}, {}, {"last.ovt", "last.ovt"}, "fresh.ovt", 1},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile existing(folder.filePath(QStringLiteral("new.ovt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const auto inFolder = [&](const char* name) { return folder.filePath(QString::fromUtf8(name)); };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileDialogSpec spec = saveSettingsSpec();
        spec.fileName = inFolder("last.ovt");
        QStringList openedOn;
        std::size_t opened = 0;
        // A copy, since the answers are taken off one by one and the table is constant.
        std::deque<bool> replaceAnswers = c.replaceAnswers;
        int folderMessages = 0;
        const ChosenFileQuestions questions{[&](const QString&) {
                                                const bool yes =
                                                    !replaceAnswers.empty() && replaceAnswers.front();
                                                replaceAnswers.pop_front();
                                                return yes;
                                            },
                                            [&](const QString&) { ++folderMessages; }};
        // Plays the dialog: it notes the name it was opened on and gives the next scripted answer.
        // Beyond the last one it cancels, so a loop that reopened too often would end and fail on
        // the list of names instead of running on.
        const auto runDialog = [&](const FileDialogSpec& shown) -> std::optional<QString> {
            openedOn.append(shown.fileName);
            const char* answer = opened < c.dialogAnswers.size() ? c.dialogAnswers[opened++] : "";
            if (!*answer)
                return std::nullopt;
            return inFolder(answer);
        };

        const std::optional<QString> result = chooseSettledFile(spec, runDialog, questions);

        QStringList expectedOpenedOn;
        for (const char* name : c.openedOn)
            expectedOpenedOn.append(inFolder(name));
        EXPECT_EQ(openedOn, expectedOpenedOn);
        EXPECT_EQ(result, *c.result ? std::optional<QString>(inFolder(c.result)) : std::nullopt);
        // After a choice the spec remembers the settled file, suffix included. After a cancel it
        // holds its first name again, although the dialog was opened on another one in between.
        EXPECT_EQ(spec.fileName, inFolder(*c.result ? c.result : "last.ovt"));
        // Answers left over would mean that a replace question was never asked.
        EXPECT_TRUE(replaceAnswers.empty());
        EXPECT_EQ(folderMessages, c.folderMessages);
    }
}

// A dialog that moves the current folder while browsing (as some desktops' dialogs may) leaves it
// where it was: "ovalith.ini" is read and written there.
TEST(ChosenFile, currentFolderStaysWhereItWasWhateverTheDialogDid) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    for (const bool accepted : {true, false}) {
        FileDialogSpec spec = saveSettingsSpec();
        // Moves the current folder before it returns, both when it is accepted and when it is
        // cancelled, since the folder has to be restored on either way out.
        const auto browsingDialog = [&](const FileDialogSpec&) -> std::optional<QString> {
            EXPECT_TRUE(QDir::setCurrent(folder.path()));
            return accepted ? std::optional<QString>(folder.filePath(QStringLiteral("moved"))) : std::nullopt;
        };
        const std::optional<QString> result = chooseSettledFile(
            spec, browsingDialog, {[](const QString&) { return true; }, [](const QString&) {}});
        // Checked right after each round, before the next dialog moves the folder again.
        EXPECT_EQ(QDir::currentPath(), before) << accepted;
        EXPECT_EQ(result.has_value(), accepted);
    }
}

TEST(FileDialogFilters, turnsBarSeparatedPairsIntoEntries) {
    EXPECT_EQ(fileDialogFilters(QStringLiteral("Ovalith settings file (.ovt)|*.ovt")),
              QStringList{QStringLiteral("Ovalith settings file (.ovt) (*.ovt)")});
    // Patterns of one entry are separated by semicolons in the spec and by spaces in Qt's form. An
    // empty filter gives no entry at all, not an empty one.
    EXPECT_EQ(fileDialogFilters(QStringLiteral("Texts|*.txt;*.text|All|*")),
              (QStringList{QStringLiteral("Texts (*.txt *.text)"), QStringLiteral("All (*)")}));
    EXPECT_TRUE(fileDialogFilters(QString()).isEmpty());
}

TEST(HelpFileName, isKeptByTheApplication) {
    setHelpFileName(QStringLiteral("/usr/share/ovalith/ov.hlp"));
    EXPECT_EQ(helpFileName(), QStringLiteral("/usr/share/ovalith/ov.hlp"));
    // The name is kept for the whole program, so it is emptied again, which also shows that it can
    // be cleared.
    setHelpFileName(QString());
    EXPECT_TRUE(helpFileName().isEmpty());
}
