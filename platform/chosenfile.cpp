/*
 * Settles the name a file dialog returned: the suffix is completed first, so that the folder check
 * and the question about replacing a file both concern the final path. The caller is told to use
 * that path or to open the dialog again.
 */
#include "platform/chosenfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ovalith::platform {

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    if (suffix.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    // Only the last path component is searched: with suffix "ini", "a.b/notes" still becomes
    // "a.b/notes.ini".
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

SettledFile settleChosenFile(const FileDialogSpec& spec, const QString& chosen, bool dialogConfirmedChosen,
                             const ChosenFileQuestions& questions) {
    const QString path = withDefaultSuffix(chosen, spec.defaultSuffix);
    const QFileInfo file(path);
    if (spec.folderMustExist && !file.absoluteDir().exists()) {
        questions.folderMissing(file.absolutePath());
        // The dialog comes back as it was opened, since it cannot show a folder that is not there.
        return {SettledFile::Step::Reopen, spec.fileName};
    }
    // The dialog's own confirmation counts only if the suffix changed nothing. A confirmed "notes"
    // that became "notes.ini" is another file, so the user is asked about that one.
    const bool alreadyAsked = dialogConfirmedChosen && path == chosen;
    if (spec.purpose == FileDialogSpec::Purpose::Save && spec.confirmOverwrite && file.exists() &&
        !alreadyAsked && !questions.replaceExisting(path))
        return {SettledFile::Step::Reopen, path};
    return {SettledFile::Step::Use, path};
}

QString replaceExistingQuestion(const QString& path) {
    return QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
        .arg(QFileInfo(path).fileName());
}

QString folderMissingMessage(const QString& folder) {
    return QCoreApplication::translate(
               "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace ovalith::platform
