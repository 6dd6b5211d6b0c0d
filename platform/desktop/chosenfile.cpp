/*
 * Runs a file dialog in a loop until the name it returns can be used or the user cancels. Each
 * answer gets the suffix of the selected file type, then passes the folder check and, for a save,
 * the question about replacing a file. A refusal opens the dialog again on the name that the
 * settling step hands back.
 */
#include "platform/desktop/chosenfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ovalith::platform {

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    if (suffix.isEmpty() || path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    if (QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + suffix;
}

SettledFile settleChosenFile(const FileDialogSpec& spec, const QString& chosen,
                             const ChosenFileQuestions& questions) {
    const QString path = withDefaultSuffix(chosen, selectedSuffix(spec));
    const QFileInfo file(path);
    if (spec.folderMustExist && !file.absoluteDir().exists()) {
        questions.folderMissing(file.absolutePath());
        // The dialog comes back as it was opened, since it cannot show a folder that is not there.
        return {SettledFile::Step::Reopen, spec.fileName};
    }
    // The question comes last in the condition, so the user sees it only when a save would really
    // replace a file.
    if (spec.purpose == FileDialogSpec::Purpose::Save && spec.confirmOverwrite && file.exists() &&
        !questions.replaceExisting(path))
        return {SettledFile::Step::Reopen, path};
    return {SettledFile::Step::Use, path};
}

std::optional<QString>
chooseSettledFile(FileDialogSpec& spec, const std::function<std::optional<QString>(FileDialogSpec&)>& runDialog,
                  const ChosenFileQuestions& questions) {
    // The automatic settings file is found through the current folder, so browsing must not move
    // it, whatever a desktop's dialog does.
    const QString currentFolder = QDir::currentPath();
    // The loop works on a copy, so cancelling leaves the caller's description as it was, even
    // after several rounds.
    FileDialogSpec shown = spec;
    for (;;) {
        const std::optional<QString> chosen = runDialog(shown);
        if (QDir::currentPath() != currentFolder)
            QDir::setCurrent(currentFolder);
        if (!chosen)
            return std::nullopt;
        // The copy is passed because it holds the file type just chosen, which decides the suffix.
        const SettledFile settled = settleChosenFile(shown, *chosen, questions);
        if (settled.step == SettledFile::Step::Use) {
            spec.fileName = settled.path;
            spec.selectedFilter = shown.selectedFilter;
            return spec.fileName;
        }
        // Qt's own dialog stays open after a "No"; opening again on the name comes closest with any.
        shown.fileName = settled.path;
    }
}

QString selectedSuffix(const FileDialogSpec& spec) {
    if (spec.selectedFilter.isEmpty())
        return spec.defaultSuffix;
    const QStringList parts = spec.filter.split(QLatin1Char('|'));
    // The filter alternates descriptions and patterns, "Text|*.txt|All|*.*"; a last description
    // without a pattern is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i] != spec.selectedFilter)
            continue;
        // Only the first of several patterns counts: "*.jpg;*.jpeg" gives "jpg".
        const QString pattern = parts[i + 1].section(QLatin1Char(';'), 0, 0);
        // A second star means the pattern names no fixed suffix, so "*.*" falls through to the
        // default.
        if (pattern.startsWith(QLatin1String("*.")) && pattern.count(QLatin1Char('*')) == 1)
            return pattern.mid(2);
    }
    return spec.defaultSuffix;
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
