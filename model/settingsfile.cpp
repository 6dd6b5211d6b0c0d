#include "model/settingsfile.h"

#include "model/colorform.h"
#include "model/errors.h"
#include "model/integerform.h"
#include "model/linereader.h"
#include "model/textencoding.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ovalith {

namespace {

constexpr std::string_view LineEnd = "\r\n";

} // namespace

std::string formatSettings(const Sample& sample) {
    std::string out;
    out.reserve(sample.fontName.size() + sample.text.size() + 64);
    for (const std::string& line : {sample.fontName, formatInteger(sample.size), formatColor(sample.textColor),
                                    formatColor(sample.backgroundColor), sample.text}) {
        out += line;
        out += LineEnd;
    }
    return out;
}

namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a plain write would have written: symbolic links are followed to their target, which
// need not exist yet. Empty when the path cannot lead to a file.
std::string resolveTarget(std::string path) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0)
            return errno == ENOENT ? path : std::string();
        if (!S_ISLNK(info.st_mode))
            return path;
        std::string link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<std::size_t>(length) >= link.size())
            return {};
        link.resize(static_cast<std::size_t>(length));
        path =
            (link.starts_with('/') || path.find('/') == std::string::npos) ? link : folderOf(path) + "/" + link;
    }
    return {};
}

// Closes its descriptor on every way out of a scope; close() is the checked close at the end of a write.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(int fd) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
        return *this;
    }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void close() {
        if (::close(std::exchange(m_fd, -1)) != 0)
            throw InOutError::fromErrno(errno);
    }

private:
    int m_fd;
};

bool unnamedTemporaries = true;

// The name of a save's new file before it takes the target's place is "." + the target's name + "." +
// a number + ".tmp", beside the target. The names keep within the length a folder entry may have,
// however long the target's name is.
constexpr std::size_t LongestName = 255;
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t LongestNumber = 9;

std::string temporaryPrefix(const std::string& target) {
    constexpr std::size_t Decoration = 2 + LongestNumber + TemporarySuffix.size();
    std::string prefix(1, '.');
    prefix += std::string_view(nameOf(target)).substr(0, LongestName - Decoration);
    prefix += '.';
    return prefix;
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix) || !name.ends_with(TemporarySuffix))
        return false;
    const std::string_view number =
        name.substr(prefix.size(), name.size() - prefix.size() - TemporarySuffix.size());
    return !number.empty() && number.size() <= LongestNumber &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Every save holds a lock on its new file from before it has its name until the file is closed, so a
// temporary that can be locked is one whose save is over: it was killed, or failed to remove it.
// Those the next save into the folder removes; a save of another instance still under way keeps its own.
void removeStaleTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    std::vector<std::string> found;
    if (DIR* listing = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(listing))
            if (isTemporaryName(entry->d_name, prefix))
                found.push_back(folder + "/" + entry->d_name);
        closedir(listing);
    }
    for (const std::string& path : found) {
        Descriptor file(open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        if (file.isOpen() && fstat(file.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            flock(file.get(), LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
            sameFile(opened, named))
            unlink(path.c_str());
    }
}

// Tries fresh names beside the target until make(name) succeeds or fails for another reason than the
// name being taken; errno tells why it failed.
template <typename Make> bool tryFreshNames(const std::string& target, std::string& temporaryPath, Make make) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string stem = folderOf(target) + "/" + temporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = stem + std::to_string(random() % 1000000000) + std::string(TemporarySuffix);
        if (make(temporaryPath))
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// Locks a new file of the writer's own (see removeStaleTemporaries) and tells whether the name still
// leads to it: another save may have taken it for a left-over between its creation and the lock.
// Where locks are not to be had the file goes unlocked.
bool lockedUnderName(int fd, const std::string& name) {
    int result;
    do
        result = flock(fd, LOCK_EX);
    while (result != 0 && errno == EINTR);
    struct stat opened {};
    struct stat named {};
    return result != 0 ||
           (fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 && sameFile(opened, named));
}

// A new file beside the target, created exclusively so nothing else is overwritten on the way.
int createTemporary(const std::string& target, std::string& temporaryPath) {
    int fd = -1;
    tryFreshNames(target, temporaryPath, [&fd](const std::string& name) {
        fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 || lockedUnderName(fd, name))
            return fd >= 0;
        close(fd);
        fd = -1;
        errno = EEXIST;
        return false;
    });
    return fd;
}

// A new file in the target's folder that has no name yet, so that a write cut short, even by a kill,
// leaves nothing behind; -1 where the file system makes no such files. It is locked before it gets a
// name, as the named ones are.
int createUnnamed(const std::string& target) {
    const int fd = open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0)
        flock(fd, LOCK_EX);
    return fd;
}

// Gives the finished unnamed file a fresh name beside the target. Through its entry in /proc where
// that is mounted, else by its descriptor, which needs a privilege.
bool linkUnnamed(int fd, const std::string& target, std::string& temporaryPath) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return tryFreshNames(target, temporaryPath, [&](const std::string& name) {
        if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        return errno == ENOENT && linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0;
    });
}

void writeAt(int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = pwrite(fd, bytes.data(), bytes.size(), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        if (written == 0)
            throw InOutError::fromErrno(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
}

void syncFolder(const std::string& folder) {
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const int result = fsync(fd);
    const int error = errno;
    close(fd);
    if (result != 0 && error != EINVAL && error != EROFS)
        throw InOutError::fromErrno(error);
}

// Marks the end of the text for readers (see readBoundedFile) while the bytes after it are still old.
constexpr char EndOfText = '\x1A';

// Claims room for the part of the new text beyond the old end of the file, so that a full disk is
// found while the old text is still whole. The room is claimed past the end, which stays where it was,
// so a save cut short here leaves the old file as it was. Where the file system cannot reserve room,
// that part is written and synced first instead, which takes the same blocks without touching an old
// byte; it starts with the end mark, so the file still reads as the old text. On failure the file
// gets its old length back.
void reserveRoom(int fd, std::string_view bytes, off_t oldLength) {
    const off_t newLength = static_cast<off_t>(bytes.size());
    int result;
    do
        result = fallocate(fd, FALLOC_FL_KEEP_SIZE, oldLength, newLength - oldLength);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return;
    const int error = errno;
    try {
        if (error != EOPNOTSUPP && error != ENOSYS)
            throw InOutError::fromErrno(error);
        std::string beyond(bytes.substr(static_cast<std::size_t>(oldLength)));
        beyond.front() = EndOfText;
        writeAt(fd, beyond, oldLength);
        if (fdatasync(fd) != 0)
            throw InOutError::fromErrno(errno);
    } catch (...) {
        [[maybe_unused]] const int ignored = ftruncate(fd, oldLength);
        throw;
    }
}

// Writes the new text over the old one in the file itself, for when a new file cannot take its
// place: the file keeps its folder entry, every other name it has, its owner and its mode. The text
// goes in with one write, and a shorter one ends with the end mark, so the file reads as the old or
// the new text at every step, also when the cut to the new length never comes.
void overwriteInPlace(int fd, std::string_view bytes) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        throw InOutError::fromErrno(errno);
    const off_t newLength = static_cast<off_t>(bytes.size());
    if (newLength > info.st_size)
        reserveRoom(fd, bytes, info.st_size);
    if (newLength < info.st_size)
        writeAt(fd, std::string(bytes) + EndOfText, 0);
    else
        writeAt(fd, bytes, 0);
    if (ftruncate(fd, newLength) != 0 || fsync(fd) != 0)
        throw InOutError::fromErrno(errno);
}

enum class Replacement { Done, NoTemporary, RenameRefused };

// Gives the new file the old one's mode and, where the user may give it, its owner, and writes it
// to the disk.
void writeNewFile(int fd, std::string_view bytes, const struct stat* existing) {
    if (existing) {
        if (fchmod(fd, existing->st_mode & 07777) != 0)
            throw InOutError::fromErrno(errno);
        if (geteuid() == 0 && fchown(fd, existing->st_uid, existing->st_gid) != 0)
            throw InOutError::fromErrno(errno);
    }
    writeAt(fd, bytes, 0);
    if (fsync(fd) != 0)
        throw InOutError::fromErrno(errno);
}

Replacement renameOverTarget(const std::string& temporaryPath, const std::string& target, int& error) {
    if (rename(temporaryPath.c_str(), target.c_str()) != 0) {
        error = errno;
        unlink(temporaryPath.c_str());
        return Replacement::RenameRefused;
    }
    syncFolder(folderOf(target));
    return Replacement::Done;
}

// Writes the text to an unnamed file in the target's folder, names it once it is complete and renames
// it over the target. Empty when the file system makes no unnamed files or the finished one cannot be
// named; nothing is left behind then.
std::optional<Replacement> replaceByUnnamed(const std::string& target, std::string_view bytes,
                                            const struct stat* existing, int& error) {
    Descriptor file(createUnnamed(target));
    if (!file.isOpen())
        return std::nullopt;
    writeNewFile(file.get(), bytes, existing);
    std::string temporaryPath;
    if (!linkUnnamed(file.get(), target, temporaryPath))
        return std::nullopt;
    try {
        file.close();
    } catch (...) {
        unlink(temporaryPath.c_str());
        throw;
    }
    return renameOverTarget(temporaryPath, target, error);
}

// Writes the text to a new file beside the target and renames it over the target, so that readers
// see either the old file or the whole new one. The new file takes the old one's mode and, where
// the user may give it, its owner. error tells why a temporary could not be made or renamed; the
// temporary is gone on every way out, and an unnamed one even after a kill.
Replacement replaceByRename(const std::string& target, std::string_view bytes, const struct stat* existing,
                            int& error) {
    if (unnamedTemporaries) {
        if (const std::optional<Replacement> outcome = replaceByUnnamed(target, bytes, existing, error))
            return *outcome;
    }
    std::string temporaryPath;
    Descriptor file(createTemporary(target, temporaryPath));
    if (!file.isOpen()) {
        error = errno;
        return Replacement::NoTemporary;
    }
    try {
        writeNewFile(file.get(), bytes, existing);
        file.close();
    } catch (...) {
        unlink(temporaryPath.c_str());
        throw;
    }
    return renameOverTarget(temporaryPath, target, error);
}

// Whether the file, already open for writing, is written in place after the rename way failed so.
// Opening it showed that a plain overwrite works. The folder may refuse a new entry: not writable,
// out of entries, or read-only while the file is mounted into it from elsewhere. Or it may refuse the
// rename: a sticky folder holding another user's file, or a file that is itself a mount point.
bool canWriteInPlace(Replacement outcome, int error) {
    if (outcome == Replacement::NoTemporary)
        return error == EACCES || error == EPERM || error == EROFS || error == ENOSPC || error == EDQUOT ||
               error == ENAMETOOLONG;
    return error == EACCES || error == EPERM || error == EBUSY;
}

// The file's bytes up to its end or its byte 26, whichever comes first; a file with more than
// MaxSettingsFileBytes before that is refused once the bound is passed, so nothing past it is read.
std::string readBoundedFile(int fd, off_t size) {
    constexpr std::size_t Chunk = std::size_t{1} << 16;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::clamp<off_t>(size, 0, MaxSettingsFileBytes) + 1));
    for (;;) {
        const std::size_t have = bytes.size();
        bytes.resize(have + std::min(Chunk, MaxSettingsFileBytes + 1 - have));
        const ssize_t got = read(fd, bytes.data() + have, bytes.size() - have);
        if (got < 0) {
            bytes.resize(have);
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        bytes.resize(have + static_cast<std::size_t>(got));
        const std::size_t endOfFile = bytes.find(EndOfText, have);
        if (endOfFile != std::string::npos) {
            bytes.resize(endOfFile);
            return bytes;
        }
        if (bytes.size() > MaxSettingsFileBytes)
            throw InOutError(InOutError::FileTooLarge);
        if (got == 0)
            return bytes;
    }
}

// The file's text, decoded and without what follows a byte 26, applied line by line. The sample
// text is what remains after the colour lines, less the line end the writer put after it, so its
// own line breaks come back as they were written; it is cut out of the file's text in place.
void applyFileText(std::string text, SampleReceiver& receiver) {
    LineReader lines(text);
    receiver.applyFontName(std::string(lines.readLine()));
    receiver.applySize(parseInteger(lines.readLine()));
    receiver.applyTextColor(parseColor(lines.readLine()));
    receiver.applyBackgroundColor(parseColor(lines.readLine()));
    text.erase(0, text.size() - lines.readRest().size());
    if (text.ends_with(LineEnd))
        text.resize(text.size() - 2);
    else if (text.ends_with('\r'))
        text.pop_back();
    receiver.applyText(text);
}

} // namespace

void setUnnamedTemporaryFiles(bool enabled) { unnamedTemporaries = enabled; }

bool writeSettingsFile(const std::string& path, const Sample& sample) {
    const std::string target = resolveTarget(path);
    if (target.empty())
        return false;

    // An existing file is opened for writing first: one the user may not write cannot be created, as
    // with a plain overwrite, and the handle serves a write in place.
    Descriptor existingFile;
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        return false;
    if (exists) {
        if (!S_ISREG(existing.st_mode))
            return false;
        existingFile = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (!existingFile.isOpen() || fstat(existingFile.get(), &existing) != 0 || !S_ISREG(existing.st_mode))
            return false;
    }

    removeStaleTemporaries(target);
    const std::string bytes = formatSettings(sample);
    // A new file renamed over one with other names would leave those names on the old text.
    if (!exists || existing.st_nlink == 1) {
        int error = 0;
        const Replacement outcome = replaceByRename(target, bytes, exists ? &existing : nullptr, error);
        if (outcome == Replacement::Done)
            return true;
        if (!exists || !canWriteInPlace(outcome, error)) {
            if (outcome == Replacement::NoTemporary)
                return false;
            throw InOutError::fromErrno(error);
        }
    }
    overwriteInPlace(existingFile.get(), bytes);
    existingFile.close();
    return true;
}

bool readSettingsFile(const std::string& path, SampleReceiver& receiver) {
    // Non-blocking, so that a named pipe given as the file cannot hang the open.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    std::string bytes;
    try {
        bytes = readBoundedFile(fd, info.st_size);
    } catch (...) {
        close(fd);
        throw;
    }
    if (close(fd) != 0)
        throw InOutError::fromErrno(errno);

    applyFileText(decodeFileText(std::move(bytes)), receiver);
    return true;
}

void parseSettings(std::string_view bytes, SampleReceiver& receiver) {
    applyFileText(decodeFileText(std::string(bytes.substr(0, bytes.find(EndOfText)))), receiver);
}

} // namespace ovalith
