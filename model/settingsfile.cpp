#include "model/settingsfile.h"

#include "model/colorform.h"
#include "model/errors.h"
#include "model/integerform.h"
#include "model/linereader.h"
#include "model/textencoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// A new file beside the target, created exclusively so nothing else is overwritten on the way. Its
// name keeps within the length a folder entry may have, however long the target's name is.
int createTemporary(const std::string& target, std::string& temporaryPath) {
    constexpr std::size_t LongestName = 255;
    constexpr std::size_t Decoration = std::string_view("..999999999.tmp").size();
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string stem = folderOf(target) + "/." + nameOf(target).substr(0, LongestName - Decoration) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = stem + std::to_string(random() % 1000000000) + ".tmp";
        const int fd = open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        if (written == 0)
            throw InOutError::fromErrno(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(written));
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

std::string readWholeFile(int fd, off_t size) {
    // Room for the whole file at once, so a large text is not copied as the string grows; a file
    // claiming an absurd size gets its room as it is read.
    constexpr off_t MaxReserved = off_t{64} << 20;
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::clamp<off_t>(size, 0, MaxReserved)));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        // Nothing after a byte 26 is part of the file.
        if (std::memchr(buffer, '\x1A', static_cast<std::size_t>(got)))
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

bool writeSettingsFile(const std::string& path, const Sample& sample) {
    const std::string target = resolveTarget(path);
    if (target.empty())
        return false;

    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (!S_ISREG(existing.st_mode))
            return false;
        // A file the user may not write cannot be created, as with a plain overwrite.
        const int probe = open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (probe < 0)
            return false;
        close(probe);
    }

    std::string temporaryPath;
    const int fd = createTemporary(target, temporaryPath);
    if (fd < 0)
        return false;

    try {
        if (exists) {
            if (fchmod(fd, existing.st_mode & 07777) != 0)
                throw InOutError::fromErrno(errno);
            if (geteuid() == 0 && fchown(fd, existing.st_uid, existing.st_gid) != 0)
                throw InOutError::fromErrno(errno);
        }
        writeAll(fd, formatSettings(sample));
        if (fsync(fd) != 0)
            throw InOutError::fromErrno(errno);
    } catch (...) {
        close(fd);
        unlink(temporaryPath.c_str());
        throw;
    }
    if (close(fd) != 0) {
        const int error = errno;
        unlink(temporaryPath.c_str());
        throw InOutError::fromErrno(error);
    }
    if (rename(temporaryPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        unlink(temporaryPath.c_str());
        throw InOutError::fromErrno(error);
    }
    syncFolder(folderOf(target));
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
        bytes = readWholeFile(fd, info.st_size);
    } catch (...) {
        close(fd);
        throw;
    }
    if (close(fd) != 0)
        throw InOutError::fromErrno(errno);

    bytes.resize(std::min(bytes.find('\x1A'), bytes.size()));
    applyFileText(decodeFileText(std::move(bytes)), receiver);
    return true;
}

void parseSettings(std::string_view bytes, SampleReceiver& receiver) {
    applyFileText(decodeFileText(std::string(bytes.substr(0, bytes.find('\x1A')))), receiver);
}

} // namespace ovalith
