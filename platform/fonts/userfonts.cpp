/*
 * Installs font files into the user's own font folder and removes them again, each in two steps: a
 * plan that only looks, then an action that changes files. planInstall compares sources with what
 * the folder holds, and installFonts carries out that plan through temporary files and renames.
 * For removal, the paths from installedFamilyFiles are meant for planRemoval, whose accepted files
 * then go to moveFontsToTrash. No state is kept between calls, and failures come back as message
 * text, with an empty string meaning success.
 */
#include "platform/fonts/userfonts.h"

#include <fontconfig/fontconfig.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace ovalith::platform {

namespace {

// One mebibyte per read, so a large font never has to fit in memory whole: a file of 2.5 MiB takes
// three reads.
constexpr qint64 CopyChunk = 1 << 20;

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// A file that cannot be opened counts as different, so planInstall reports Differs rather than
// skipping the copy as Same. Unequal sizes settle the answer before anything is read.
bool sameContents(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    while (!a.atEnd()) {
        if (a.read(CopyChunk) != b.read(CopyChunk))
            return false;
    }
    return true;
}

// A folder that is a symbolic link would send the files wherever it points.
QString folderProblem(const QString& folder) {
    const QFileInfo info(folder);
    // Asked before isDir(), which follows links and would accept a link to a folder.
    if (info.isSymLink())
        return QStringLiteral("Your font folder \"%1\" is a symbolic link; fonts are installed only into a "
                              "real folder, so nothing was installed")
            .arg(shown(folder));
    // A folder that does not exist yet is no problem here: installFonts creates it.
    if (info.exists() && !info.isDir())
        return QStringLiteral("Your font folder \"%1\" is not a folder, so nothing was installed")
            .arg(shown(folder));
    return {};
}

QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Copies a file into an open temporary file, straight to its descriptor so that a full disk shows
// at the write that fails, and makes sure it reached the disk.
QString copyInto(const QString& source, QTemporaryFile& target) {
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        return QStringLiteral("\"%1\" cannot be read any more (%2)").arg(shown(source), input.errorString());
    const int descriptor = target.handle();
    while (!input.atEnd()) {
        const QByteArray chunk = input.read(CopyChunk);
        if (chunk.isEmpty() && input.error() != QFileDevice::NoError)
            return QStringLiteral("\"%1\" cannot be read any more (%2)")
                .arg(shown(source), input.errorString());
        // write may take less than it was given: if it takes 400,000 of 1,048,576 bytes, the next
        // round offers the remaining 648,576 from there. A call interrupted by a signal is
        // repeated with `done` unchanged.
        for (qsizetype done = 0; done < chunk.size();) {
            const ssize_t written =
                ::write(descriptor, chunk.constData() + done, static_cast<size_t>(chunk.size() - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return systemError();
            done += written;
        }
    }
    // Write errors the system held back can surface here, while the old file is still in place.
    if (fsync(descriptor) != 0)
        return systemError();
    return {};
}

// These deleters let unique_ptr hand each fontconfig object to its own destroy function on every
// return path; unique_ptr does not call them for null.
struct FcConfigFree {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct FcPatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FcObjectSetFree {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
struct FcFontSetFree {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

} // namespace

QString userFontFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/fonts");
}

// Stops at the first problem. The copies gathered until then stay in the plan, so a caller must
// look at `error` before using them.
InstallPlan planInstall(const QStringList& files, const QString& folder) {
    InstallPlan plan{folder, {}, folderProblem(folder)};
    if (!plan.error.isEmpty())
        return plan;
    for (const QString& source : files) {
        const QFileInfo file(source);
        if (!file.exists()) {
            plan.error =
                QStringLiteral("\"%1\" is no longer there, so nothing was installed").arg(shown(source));
            return plan;
        }
        FontCopy copy{source, QDir(folder).filePath(file.fileName()), FontCopy::State::New};
        const QFileInfo target(copy.target);
        // A rename cannot put a file in the place of a folder, so this is refused before anything
        // is copied.
        if (target.isDir()) {
            plan.error =
                QStringLiteral("Your font folder holds a folder named \"%1\", so nothing was installed")
                    .arg(file.fileName());
            return plan;
        }
        // exists() follows links and is false for one that points nowhere; isSymLink() catches
        // that case. Such a link cannot be opened for comparison, so it becomes Differs.
        if (target.exists() || target.isSymLink())
            copy.state = sameContents(source, copy.target) ? FontCopy::State::Same : FontCopy::State::Differs;
        plan.copies.append(copy);
    }
    return plan;
}

// Trusts the states in the plan and does not compare again: Differs files are replaced without a
// question, so the user's consent must be obtained before the call.
QString installFonts(const InstallPlan& plan) {
    // Only for failures before the first rename, since the message promises that nothing was
    // installed.
    const auto failed = [&](const QString& reason) {
        return QStringLiteral("The fonts could not be installed in \"%1\": %2. Nothing was installed")
            .arg(shown(plan.folder), reason);
    };
    if (const QString problem = folderProblem(plan.folder); !problem.isEmpty())
        return problem;
    if (!QDir().mkpath(plan.folder))
        return failed(QStringLiteral("the folder cannot be created"));
    // mkpath follows a link that appeared meanwhile; the folder must still be the real one.
    if (const QString problem = folderProblem(plan.folder); !problem.isEmpty())
        return problem;
    // Owns the finished temporary files with their targets. Any return before the renames destroys
    // them, and QTemporaryFile then deletes its file.
    std::vector<std::pair<std::unique_ptr<QTemporaryFile>, QString>> written;
    for (const FontCopy& copy : plan.copies) {
        if (copy.state == FontCopy::State::Same)
            continue;
        // Created in the target folder itself, so that the later rename stays within one file
        // system.
        auto temporary =
            std::make_unique<QTemporaryFile>(QDir(plan.folder).filePath(QStringLiteral(".ovalith-XXXXXX")));
        if (!temporary->open())
            return failed(temporary->errorString());
        // QTemporaryFile creates files only their owner can read and write; the installed font
        // should be readable by others too.
        temporary->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                  QFileDevice::ReadOther);
        if (const QString error = copyInto(copy.source, *temporary); !error.isEmpty())
            return failed(error);
        written.emplace_back(std::move(temporary), copy.target);
    }
    // rename replaces a file of the same name, or a link of that name itself, never what it points to.
    for (auto& [temporary, target] : written) {
        if (std::rename(QFile::encodeName(temporary->fileName()).constData(),
                        QFile::encodeName(target).constData()) != 0)
            return QStringLiteral(
                       "\"%1\" could not be put in place in \"%2\" (%3); the files before it were installed")
                .arg(QFileInfo(target).fileName(), shown(plan.folder), systemError());
        // The temporary name is gone after the rename, so the object must no longer delete
        // anything under it.
        temporary->setAutoRemove(false);
    }
    return {};
}

// Returns an empty list also when fontconfig cannot load its configuration, which planRemoval then
// reports as a family that is not installed.
QStringList installedFamilyFiles(const QString& family) {
    const std::unique_ptr<FcConfig, FcConfigFree> config(FcInitLoadConfigAndFonts());
    if (!config)
        return {};
    const std::unique_ptr<FcPattern, FcPatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    const std::unique_ptr<FcObjectSet, FcObjectSetFree> objects(FcObjectSetBuild(FC_FILE, nullptr));
    const std::unique_ptr<FcFontSet, FcFontSetFree> fonts(
        FcFontList(config.get(), pattern.get(), objects.get()));
    QStringList files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.append(QFile::decodeName(reinterpret_cast<const char*>(file)));
    }
    // Several faces can share one file, as in a font collection; its path is wanted once.
    files.removeDuplicates();
    files.sort();
    return files;
}

RemovalPlan planRemoval(const QString& family, const QStringList& files, const QString& folder) {
    if (files.isEmpty())
        return {{}, QStringLiteral("\"%1\" is not installed, so there is nothing to remove").arg(family)};
    // Resolving a linked folder below would make the files at its destination look like the user's
    // own.
    if (QFileInfo(folder).isSymLink())
        return {{},
                QStringLiteral("Your font folder \"%1\" is a symbolic link; fonts are removed only from a real "
                               "folder")
                    .arg(shown(folder))};
    const QString home = QFileInfo(folder).canonicalFilePath();
    for (const QString& file : files) {
        const QString real = QFileInfo(file).canonicalFilePath();
        // Both paths are resolved, so a link inside the folder to a file elsewhere is refused, as
        // is a path that no longer exists. The added slash keeps a neighbour such as "fonts-old"
        // from matching "fonts". One such file refuses the whole family.
        if (home.isEmpty() || real.isEmpty() || !real.startsWith(home + QLatin1Char('/')))
            return {{},
                    QStringLiteral(
                        "\"%1\" cannot be removed: its file \"%2\" lies outside your font folder \"%3\". "
                        "Only fonts installed for you alone can be removed here; fonts of the system "
                        "come and go with their packages")
                        .arg(family, shown(file), shown(folder))};
    }
    return {files, {}};
}

// Goes on after a refusal, so some files may be in the trash even when a message is returned.
QString moveFontsToTrash(const QStringList& files) {
    QStringList refused;
    for (const QString& file : files) {
        if (!QFile::moveToTrash(file))
            refused.append(shown(file));
    }
    if (refused.isEmpty())
        return {};
    return QStringLiteral("The trash did not take %1 (it may lie on another file system); %2: %3")
        .arg(refused.size() == 1 ? QStringLiteral("this file") : QStringLiteral("these files"),
             refused.size() == 1 ? QStringLiteral("it stays where it was")
                                 : QStringLiteral("they stay where they were"),
             refused.join(QStringLiteral(", ")));
}

} // namespace ovalith::platform
