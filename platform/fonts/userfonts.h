#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ovalith::platform {

// The user's own font folder, where fonts are installed for the user alone: "fonts" in
// $XDG_DATA_HOME, normally ~/.local/share/fonts. fontconfig reads it by the same rule.
QString userFontFolder();

// One font file to be copied into the user's font folder, under its own file name: a family's name
// never makes a path.
struct FontCopy {
    enum class State {
        New,     // no file of that name there
        Same,    // a file of that name with the same contents: nothing to copy
        Differs, // a file of that name with other contents, replaced only when the user agrees
    };
    QString source;
    QString target;
    State state = State::New;
};

// What installing a family's files would do, or why it cannot be done.
struct InstallPlan {
    QString folder;
    QList<FontCopy> copies;
    QString error; // empty unless nothing can be installed; names the file or folder
};

// Looks at the files and the folder without changing either. The folder must be a real folder, not a
// symbolic link, so that nothing is written anywhere else.
InstallPlan planInstall(const QStringList& files, const QString& folder);

// Copies the plan's New and Differs files into its folder, creating the folder when it is missing.
// Each is written whole under a temporary name first; only when all are written are they renamed
// into place, so a failure (a full disk, a folder that cannot be written, a file that went) leaves
// every old file as it was and no new one. Returns an error message, or nothing.
QString installFonts(const InstallPlan& plan);

// The files fontconfig lists for a family as installed, from a fresh look at its folders: a family
// installed or removed during the run is seen as it is now.
QStringList installedFamilyFiles(const QString& family);

// Which files removing a family would move to the trash, or why it may not be removed: only a
// family whose every file lies in the user's font folder can be.
struct RemovalPlan {
    QStringList files;
    QString refusal;
};
RemovalPlan planRemoval(const QString& family, const QStringList& files, const QString& folder);

// Moves the files to the desktop's trash. Returns a message naming the files the trash refused,
// which are left where they were, or nothing.
QString moveFontsToTrash(const QStringList& files);

} // namespace ovalith::platform
