#pragma once

#include "platform/fonts/featurecache.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

namespace ovalith::platform {

// Builds the feature index in the background the first time it is asked for: the cache file is
// read, every font file fontconfig lists is compared with it by size and modification time, the new
// and changed ones are read again with HarfBuzz on at most half the processor's cores, and the cache
// file is brought in line. A damaged cache is thrown away and made anew. A cache file that could be
// read answers at once, before it is checked; the index that follows the check replaces it.
class FeatureCacheLoader : public QObject {
    Q_OBJECT

public:
    // The cache file lives in the user's cache folder unless another is given.
    explicit FeatureCacheLoader(QObject* parent = nullptr, QString cacheFile = {});
    ~FeatureCacheLoader() override;

    // Starts the build when it has not started; true when an index is ready.
    bool request();
    // Whether the index has been checked against every font file and so answers for all of them.
    bool isComplete() const { return m_complete; }
    std::shared_ptr<const FeatureIndex> index() const { return m_index; }

    // How far the build has got: font files read of those to read (both 0 before the count is known).
    int filesRead() const { return m_read.load(); }
    int filesToRead() const { return m_toRead.load(); }
    // Whether the cache file was found damaged or of another version, and so made anew.
    bool rebuilt() const { return m_rebuilt.load(); }

    static QString defaultCacheFile();

signals:
    void progressed();
    // An index is ready: the cache's as it was read, or one checked against the files.
    void ready();

private:
    void build();
    void publish(std::shared_ptr<const FeatureIndex> index, bool complete);

    QString m_cacheFile;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_read{0};
    std::atomic<int> m_toRead{0};
    std::atomic<bool> m_rebuilt{false};
    bool m_started = false;
    bool m_complete = false;
    std::shared_ptr<const FeatureIndex> m_index;
};

} // namespace ovalith::platform
