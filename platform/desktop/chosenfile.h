#pragma once

#include "platform/desktop/services.h"

#include <QString>

#include <functional>
#include <optional>

namespace ovalith::platform {

// What the user is asked about a name a file dialog returned.
struct ChosenFileQuestions {
    // Whether the existing file at the path may be replaced.
    std::function<bool(const QString& path)> replaceExisting;
    // Tells the user that the folder does not exist.
    std::function<void(const QString& folder)> folderMissing;
};

// What becomes of a name a file dialog returned: the file the program uses, or the dialog opened
// again on a name.
struct SettledFile {
    enum class Step { Use, Reopen };

    Step step = Step::Use;
    QString path;
};

// The path with ".suffix" appended when its file name has no dot, as Qt's own dialog does it.
QString withDefaultSuffix(const QString& path, const QString& suffix);

// Settles the name a dialog returned, whichever dialog it was: Qt's own or the desktop's. A dialog
// could check only the name typed, before the default suffix is added, and so ask about a file that
// is not written; the suffix is added here and the file written is the one asked about here.
SettledFile settleChosenFile(const FileDialogSpec& spec, const QString& chosen,
                             const ChosenFileQuestions& questions);

// Runs a file dialog until its answer is settled and returns the file to use, also stored as the
// dialog's fileName, or nothing when the user cancelled. runDialog opens the dialog as the
// description it is given sets it up and returns the name chosen in it, storing the file type chosen
// as its selectedFilter; the process's current folder is put back after each opening.
std::optional<QString>
chooseSettledFile(FileDialogSpec& spec, const std::function<std::optional<QString>(FileDialogSpec&)>& runDialog,
                  const ChosenFileQuestions& questions);

// The suffix of the first pattern of the filter's selected file type ("*.png": "png"), or
// defaultSuffix when no type is selected or its pattern names none.
QString selectedSuffix(const FileDialogSpec& spec);

// The question and the message, in the words of Qt's own file dialog, so that they come in the
// language of Qt's loaded translations.
QString replaceExistingQuestion(const QString& path);
QString folderMissingMessage(const QString& folder);

} // namespace ovalith::platform
