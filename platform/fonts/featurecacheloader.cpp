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
    return std::pair<qint64, qint64>(status.st_size, static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 +
                                                         status.st_mtim.tv_nsec);
}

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

FeatureCacheLoader::~FeatureCacheLoader() {
    m_stop = true;
    if (m_worker.joinable())
        m_worker.join();
}

QString FeatureCacheLoader::defaultCacheFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/ovalith/features.sqlite");
}

bool FeatureCacheLoader::request() {
    if (!m_started) {
        m_started = true;
        m_worker = std::thread([this] { build(); });
    }
    return m_index != nullptr;
}

void FeatureCacheLoader::build() {
    std::optional<FeatureCacheEntries> cached = readFeatureCache(m_cacheFile);
    if (!cached && QFile::exists(m_cacheFile)) {
        m_rebuilt = true;
        QFile::remove(m_cacheFile);
    }
    FeatureCacheEntries entries = cached ? std::move(*cached) : FeatureCacheEntries();
    const ListedFiles listed = listedFiles();

    QStringList removed;
    for (auto entry = entries.begin(); entry != entries.end();) {
        if (listed.contains(entry.key())) {
            ++entry;
        } else {
            removed.append(entry.key());
            entry = entries.erase(entry);
        }
    }
    struct Job {
        QString path;
        std::pair<qint64, qint64> stamp;
        CachedFile result;
    };
    std::vector<Job> jobs;
    for (auto file = listed.begin(); file != listed.end(); ++file) {
        const auto now = stamp(file.key());
        if (!now)
            continue;
        const auto found = entries.constFind(file.key());
        if (found != entries.constEnd() && found->size == now->first && found->modified == now->second &&
            sameFaces(*found, file.value()))
            continue;
        jobs.push_back({file.key(), *now, {}});
    }
    m_toRead = static_cast<int>(jobs.size());
    QMetaObject::invokeMethod(this, &FeatureCacheLoader::progressed, Qt::QueuedConnection);

    // At most half the cores read, so the rest of the machine, and the window, keep theirs.
    const int readers = std::max(1, QThread::idealThreadCount() / 2);
    std::atomic<std::size_t> next{0};
    const int reportEvery = std::max<int>(1, static_cast<int>(jobs.size()) / 100);
    std::vector<std::thread> threads;
    for (int reader = 0; reader < readers; ++reader) {
        threads.emplace_back([&] {
            for (std::size_t job = next++; job < jobs.size() && !m_stop; job = next++) {
                Job& work = jobs[job];
                work.result.size = work.stamp.first;
                work.result.modified = work.stamp.second;
                const QMap<unsigned, QStringList>& faces = listed[work.path];
                for (auto face = faces.begin(); face != faces.end(); ++face) {
                    const shaping::FaceTags tags = shaping::readFaceTags(work.path.toStdString(), face.key());
                    work.result.faces.push_back(
                        {face.key(), face.value(), numbers(tags.features), numbers(tags.axes)});
                }
                if (++m_read % reportEvery == 0)
                    QMetaObject::invokeMethod(this, &FeatureCacheLoader::progressed, Qt::QueuedConnection);
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    if (m_stop)
        return;
    FeatureCacheEntries changed;
    for (Job& job : jobs) {
        changed.insert(job.path, job.result);
        entries.insert(job.path, std::move(job.result));
    }
    if (!removed.isEmpty() || !changed.isEmpty()) {
        QDir().mkpath(QFileInfo(m_cacheFile).absolutePath());
        updateFeatureCache(m_cacheFile, removed, changed);
    }
    auto index = std::make_shared<const FeatureIndex>(entries);
    QMetaObject::invokeMethod(
        this,
        [this, index] {
            m_index = index;
            emit ready();
        },
        Qt::QueuedConnection);
}

} // namespace ovalith::platform
