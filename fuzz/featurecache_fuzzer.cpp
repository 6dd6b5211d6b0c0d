// Feeds arbitrary bytes to the feature cache's reader as the cache file: it must neither crash nor
// hang, and what it accepts holds only tags and face numbers a font can have.
#include "platform/fonts/featurecache.h"

#include <QFile>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace {

// The file is made on the first call and every later call returns the same path, so each input
// overwrites the one before it.
QString cacheFile() {
    static const QString path = [] {
        char name[] = "/tmp/ovalith-featurecache-fuzz-XXXXXX";
        const int descriptor = mkstemp(name);
        if (descriptor < 0)
            std::abort();
        close(descriptor);
        // Static because the exit handler captures nothing and so can name only static storage;
        // built before the handler is registered, it is destroyed after the handler has run.
        static const QString made = QString::fromLocal8Bit(name);
        std::atexit([] { QFile::remove(made); });
        return made;
    }();
    return path;
}

// Each of the four bytes must be printable ASCII: 0x6B65726E, "kern", passes, while a single zero
// byte fails the whole tag.
bool isTag(std::uint32_t tag) {
    for (int shift = 0; shift < 32; shift += 8) {
        const unsigned c = (tag >> shift) & 0xFF;
        if (c < ' ' || c > '~')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QFile file(cacheFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    // Closing flushes QFile's buffer, so the reader, which is given only the path, finds the whole
    // input.
    file.close();
    const auto entries = ovalith::platform::readFeatureCache(cacheFile());
    if (!entries)
        return 0;
    for (const ovalith::platform::CachedFile& cached : *entries) {
        if (cached.size < 0)
            std::abort();
        for (const ovalith::platform::CachedFace& face : cached.faces) {
            if (face.index > 0xFFFF)
                std::abort();
            for (const auto* tags : {&face.features, &face.axes})
                for (std::uint32_t tag : *tags)
                    if (!isTag(tag))
                        std::abort();
        }
    }
    const ovalith::platform::FeatureIndex index(*entries);
    if (index.familyCount() < 0)
        std::abort();
    return 0;
}
