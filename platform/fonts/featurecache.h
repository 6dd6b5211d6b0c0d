#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ovalith::platform {

// What the feature cache keeps of one face of a font file: the families fontconfig names for it
// and the tags of its OpenType features and variation axes. A face HarfBuzz could not read has none.
struct CachedFace {
    unsigned index = 0;
    QStringList families;
    std::vector<std::uint32_t> features;
    std::vector<std::uint32_t> axes;
};

// A font file as it was when it was read: a file whose size or modification time differs now is
// read again.
struct CachedFile {
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    std::vector<CachedFace> faces;
};

using FeatureCacheEntries = QHash<QString, CachedFile>;

// The entries of a cache file. None when there is no such file, or when it is damaged, of another
// program or of another version of this one: such a file is never trusted, a row at fault no more
// than the whole.
std::optional<FeatureCacheEntries> readFeatureCache(const QString& path);

// Brings the cache file in line: the rows of the removed paths and of the changed files go, the
// changed files' new rows come. A file that is not a cache of this version is made anew. False when
// it cannot be written; the cache is then only missing at the next start, never wrong.
bool updateFeatureCache(const QString& path, const QStringList& removed, const FeatureCacheEntries& changed);

// A tag as a number, as HarfBuzz keeps them ("smcp"); 0 for text that is not a tag.
std::uint32_t tagNumber(const QString& tag);

// Which families have which features and axes, united over their faces.
class FeatureIndex {
public:
    explicit FeatureIndex(const FeatureCacheEntries& entries);

    bool hasFeature(const QString& family, std::uint32_t tag) const;
    bool hasAxis(const QString& family, std::uint32_t tag) const;
    bool isVariable(const QString& family) const;
    int familyCount() const { return static_cast<int>(m_families.size()); }
    // How many families have the feature or the axis, or any axis.
    int familiesWithFeature(std::uint32_t tag) const { return m_featureFamilies.value(tag); }
    int familiesWithAxis(std::uint32_t tag) const { return m_axisFamilies.value(tag); }
    int variableFamilies() const { return m_variableFamilies; }

private:
    struct Tags {
        QSet<std::uint32_t> features;
        QSet<std::uint32_t> axes;
    };
    QHash<QString, Tags> m_families;
    QHash<std::uint32_t, int> m_featureFamilies;
    QHash<std::uint32_t, int> m_axisFamilies;
    int m_variableFamilies = 0;
};

} // namespace ovalith::platform
