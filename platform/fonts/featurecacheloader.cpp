/*
 * Turns fontconfig's font list and a cache file into a FeatureIndex on a worker thread. request()
 * starts build(), which publishes the cached entries first, then drops entries no longer listed,
 * finds files whose stamp or faces differ, reads those again and writes the differences back. The
 * worker shares only atomics with the owning object's thread; index and completeness reach that
 * thread through queued calls from publish(), so they need no lock. The destructor sets the stop
 * flag and waits for the worker.
 */
#include "platform/fonts/featurecacheloader.h"

#include "platform/shaping/facelayout.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

namespace ovalith::platform {

namespace {

struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// The faces fontconfig lists, by file: each face's index and its families.
using ListedFiles = QHash<QString, QMap<unsigned, QStringList>>;

// An empty pattern matches every font of fontconfig's current configuration, and the object set
// limits each result to file, index and families. Strings read from a pattern belong to the font
// set, so they are copied into QStrings before it is freed.
ListedFiles listedFiles() {
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_FAMILY, nullptr);
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontList(nullptr, pattern, objects));
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    ListedFiles files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
            continue;
        int index = 0;
        FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
        // The upper 16 bits of fontconfig's index number a variable font's named instances.
        // Masking them off merges the instances into their face: 0x20001 becomes face 1, and its
        // families join those already gathered there.
        QStringList& families = files[QString::fromUtf8(reinterpret_cast<const char*>(file))]
                                     [static_cast<unsigned>(index) & 0xFFFFu];
        FcChar8* family = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &family) == FcResultMatch; ++n) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
            if (!families.contains(name))
                families.append(name);
        }
    }
    return files;
}

// The file's size and modification time now, or none when it is gone.
std::optional<std::pair<qint64, qint64>> stamp(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    // Seconds are widened before multiplying so that the product is computed in 64 bits: 2 s and 5
    // ns give 2000000005.
    return std::pair<qint64, qint64>(status.st_size, static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 +
                                                         status.st_mtim.tv_nsec);
}

// With equal counts, finding each cached face in the list is enough. Families are compared in
// order, so a mere reordering by fontconfig also has the file read again.
bool sameFaces(const CachedFile& cached, const QMap<unsigned, QStringList>& listed) {
    if (cached.faces.size() != static_cast<std::size_t>(listed.size()))
        return false;
    return std::all_of(cached.faces.begin(), cached.faces.end(), [&](const CachedFace& face) {
        return listed.contains(face.index) && listed.value(face.index) == face.families;
    });
}

std::vector<std::uint32_t> numbers(const std::vector<std::string>& tags) {
    std::vector<std::uint32_t> result;
    for (const std::string& tag : tags)
        if (const std::uint32_t number = tagNumber(QString::fromStdString(tag)))
            result.push_back(number);
    return result;
}

} // namespace

FeatureCacheLoader::FeatureCacheLoader(QObject* parent, QString cacheFile)
    : QObject(parent), m_cacheFile(cacheFile.isEmpty() ? defaultCacheFile() : std::move(cacheFile)) {}

// Joining is required before the members go, since build() uses them. The stop flag is looked at
// between items, so a file being read is finished first.
FeatureCacheLoader::~FeatureCacheLoader() {
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

QString FeatureCacheLoader::defaultCacheFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/ovalith/features.sqlite");
}

// Belongs to the object's own thread, as m_started and m_index are unguarded. The first call
// returns false even with a good cache, because the index arrives through the event loop.
bool FeatureCacheLoader::request() {
    if (!m_started) {
        m_started = true;
        m_worker = std::thread([this] { build(); });
    }
    return m_index != nullptr;
}

// Runs work(i) for every i below count on at most half the cores, so the rest of the machine, and
// the window, keep theirs.
template <typename Work>
void onHalfTheCores(std::size_t count, const std::atomic<bool>& stop, const Work& work) {
    // Eight cores give 4 threads; one core gives 0, raised to 1 so that the work still gets done.
    const int workers = std::max(1, QThread::idealThreadCount() / 2);
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> threads;
    for (int worker = 0; worker < workers; ++worker) {
        threads.emplace_back([&] {
            // The atomic increment hands each item to exactly one thread, so work may write to its
            // own item's slot without a lock.
            for (std::size_t item = next++; item < count && !stop; item = next++)
                work(item);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
}

void FeatureCacheLoader::build() {
    // fontconfig lists the files while the cache is read.
    ListedFiles listed;
    std::thread lister([&listed] { listed = listedFiles(); });
    std::optional<FeatureCacheEntries> cached = readFeatureCache(m_cacheFile);
    // What the cache says answers at once; checking it against the files follows.
    if (cached)
        publish(std::make_shared<const FeatureIndex>(*cached), false);
    // The lister thread writes listed until here; nothing may read it earlier.
    lister.join();
    if (!cached && QFile::exists(m_cacheFile)) {
        m_rebuilt = true;
        QFile::remove(m_cacheFile);
    }
    FeatureCacheEntries entries = cached ? std::move(*cached) : FeatureCacheEntries();

    QStringList removed;
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (listed.contains(entry.key())) {
            ++entry;
        } else {
            removed.append(entry.key());
            entry = entries.erase(entry);
        }
    }
    const QStringList paths = listed.keys();
    std::vector<std::optional<std::pair<qint64, qint64>>> stamps(static_cast<std::size_t>(paths.size()));
    onHalfTheCores(stamps.size(), m_stop,
                   [&](std::size_t path) { stamps[path] = stamp(paths[static_cast<qsizetype>(path)]); });
    struct Job {
        QString path;
        std::pair<qint64, qint64> stamp;
        CachedFile result;
    };
    std::vector<Job> jobs;
    for (std::size_t path = 0; path < stamps.size(); ++path) {
        const QString& file = paths[static_cast<qsizetype>(path)];
        const auto& now = stamps[path];
        if (!now)
            continue;
        const auto found = entries.constFind(file);
        // Size and time alone would miss a change in fontconfig's own naming of the faces, which
        // leaves the file untouched.
        if (found != entries.constEnd() && found->size == now->first && found->modified == now->second &&
            sameFaces(*found, *listed.constFind(file)))
            continue;
        jobs.push_back({file, *now, {}});
    }
    m_toRead = static_cast<int>(jobs.size());
    QMetaObject::invokeMethod(this, &FeatureCacheLoader::progressed, Qt::QueuedConnection);

    // Limits the queued signals to fewer than 200: 250 files report every 2nd, 125 times in all,
    // and fewer than 200 files report each one.
    const int reportEvery = std::max<int>(1, static_cast<int>(jobs.size()) / 100);
    onHalfTheCores(jobs.size(), m_stop, [&](std::size_t job) {
        Job& work = jobs[job];
        work.result.size = work.stamp.first;
        work.result.modified = work.stamp.second;
        // constFind leaves the shared hash untouched, so the workers can look up at the same time.
        const QMap<unsigned, QStringList>& faces = *listed.constFind(work.path);
        for (auto face = faces.begin(); face != faces.end(); ++face) {
            const shaping::FaceTags tags = shaping::readFaceTags(work.path.toStdString(), face.key());
            work.result.faces.push_back({face.key(), face.value(), numbers(tags.features), numbers(tags.axes)});
        }
        if (++m_read % reportEvery == 0)
            QMetaObject::invokeMethod(this, &FeatureCacheLoader::progressed, Qt::QueuedConnection);
    });
    // After a stop, stamps and results may be missing, so nothing of them may reach the cache file
    // or an index.
    if (m_stop)
        return;
    // The entries were moved out of cached, but the optional still tells that there was a cache.
    // Without one, even an empty result must be published, as no index exists yet.
    if (cached && jobs.empty() && removed.isEmpty()) {
        publish(nullptr, true);
        return;
    }
    FeatureCacheEntries changed;
    for (Job& job : jobs) {
        // The copy for the cache file comes first, because the next line empties job.result.
        changed.insert(job.path, job.result);
        entries.insert(job.path, std::move(job.result));
    }
    if (!removed.isEmpty() || !changed.isEmpty()) {
        QDir().mkpath(QFileInfo(m_cacheFile).absolutePath());
        updateFeatureCache(m_cacheFile, removed, changed);
    }
    publish(std::make_shared<const FeatureIndex>(entries), true);
}

// Hands an index to the user-interface thread; none keeps the one it has.
void FeatureCacheLoader::publish(std::shared_ptr<const FeatureIndex> index, bool complete) {
    // Queued calls from one thread run in order, so the checked index follows the cached one. Qt
    // drops calls still pending when the object is destroyed.
    QMetaObject::invokeMethod(
        this,
        [this, index = std::move(index), complete] {
            if (index)
                m_index = index;
            m_complete = complete;
            emit ready();
        },
        Qt::QueuedConnection);
}

} // namespace ovalith::platform
