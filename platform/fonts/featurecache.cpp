/*
 * Keeps the feature and axis tags of font faces in an SQLite file, one row for each face, and
 * answers questions about them by family. Reading checks the file and each row and gives either
 * the whole content or nothing, so a caller never gets part of a cache. Updating replaces the rows
 * of the files given in one transaction, after making the file anew if it does not carry the
 * expected id and version. The index is built from the entries in memory, uniting the faces of
 * each family, and does not touch the database.
 */
#include "platform/fonts/featurecache.h"

#include <sqlite3.h>

#include <QFile>

#include <memory>

namespace ovalith::platform {

namespace {

// "OVLF", and the version of the rows' layout: a cache of another version is made anew.
constexpr int ApplicationId = 0x4F564C46;
// Raise this when the columns or the way they are encoded change: isOurs then refuses older files,
// and the next update replaces them.
constexpr int CacheVersion = 1;
constexpr unsigned MaxFaceIndex = 0xFFFF;

// SQLite refuses to close a connection that still has open statements. A Statement must therefore
// be declared after its Database, so that it is destroyed first.
struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close(database); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Gives null when the SQL does not compile, for instance because the table is missing; callers
// must test for it before stepping.
Statement prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql, -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    return Statement(statement);
}

std::optional<qint64> singleInteger(sqlite3* database, const char* sql) {
    const Statement statement = prepare(database, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW ||
        sqlite3_column_type(statement.get(), 0) != SQLITE_INTEGER)
        return std::nullopt;
    return sqlite3_column_int64(statement.get(), 0);
}

// The text belongs to the statement and lasts only until its next step or reset, so it is copied
// here. The byte count is asked for after the text, since it then refers to the UTF-8 form.
QString textColumn(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement, column)) : QString();
}

// The highest byte comes first: 0x6B65726E gives "kern". This is the reverse of tagNumber.
QString tagText(std::uint32_t tag) {
    const char text[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    return QString::fromLatin1(text, 4);
}

// Tags may hold blanks (" RQD"), so a column holds them one after the other, four characters each.
QString tagsText(const std::vector<std::uint32_t>& tags) {
    QString text;
    for (std::uint32_t tag : tags)
        text += tagText(tag);
    return text;
}

// The tags of a row's column, or none when it holds anything else.
std::optional<std::vector<std::uint32_t>> tagsOf(const QString& text) {
    // An empty column passes and gives an empty list, which is how a face without features or axes
    // is stored.
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::vector<std::uint32_t> tags;
    for (qsizetype start = 0; start < text.size(); start += 4) {
        const std::uint32_t tag = tagNumber(text.mid(start, 4));
        if (tag == 0)
            return std::nullopt;
        tags.push_back(tag);
    }
    return tags;
}

bool run(sqlite3* database, const char* sql) {
    return sqlite3_exec(database, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool createSchema(sqlite3* database) {
    const QByteArray pragmas = QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2;")
                                   .arg(ApplicationId)
                                   .arg(CacheVersion)
                                   .toUtf8();
    return run(database, pragmas.constData()) &&
           run(database, "CREATE TABLE faces(path TEXT NOT NULL, face INTEGER NOT NULL, size INTEGER NOT NULL, "
                         "modified INTEGER NOT NULL, families TEXT NOT NULL, features TEXT NOT NULL, "
                         "axes TEXT NOT NULL, PRIMARY KEY(path, face))");
}

bool isOurs(sqlite3* database) {
    return singleInteger(database, "PRAGMA application_id") == ApplicationId &&
           singleInteger(database, "PRAGMA user_version") == CacheVersion;
}

} // namespace

// Packs four printable ASCII characters, the first in the highest byte: "wght" gives 0x77676874.
// As each character is at least a blank, no valid tag is 0, which leaves 0 free to mean "not a
// tag".
std::uint32_t tagNumber(const QString& tag) {
    if (tag.size() != 4)
        return 0;
    std::uint32_t number = 0;
    for (QChar c : tag) {
        if (c.unicode() < ' ' || c.unicode() > '~')
            return 0;
        number = (number << 8) | c.unicode();
    }
    return number;
}

std::optional<FeatureCacheEntries> readFeatureCache(const QString& path) {
    if (!QFile::exists(path))
        return std::nullopt;
    sqlite3* opened = nullptr;
    const int status =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &opened, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands out a connection even when opening fails, and it has to be closed too,
    // so it is owned before the status is looked at.
    const Database database(opened);
    if (status != SQLITE_OK || !isOurs(database.get()))
        return std::nullopt;
    {
        // A sound database answers with a single row, "ok"; otherwise the rows describe the
        // damage.
        const Statement check = prepare(database.get(), "PRAGMA quick_check");
        if (!check || sqlite3_step(check.get()) != SQLITE_ROW ||
            textColumn(check.get(), 0) != QLatin1String("ok"))
            return std::nullopt;
    }
    const Statement rows =
        prepare(database.get(), "SELECT path, face, size, modified, families, features, axes FROM faces");
    if (!rows)
        return std::nullopt;
    FeatureCacheEntries entries;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(rows.get())) == SQLITE_ROW) {
        sqlite3_stmt* row = rows.get();
        // SQLite does not hold a column to its declared type, so the types are checked before the
        // values are read; otherwise a text would silently be converted to a number.
        for (int column : {1, 2, 3})
            if (sqlite3_column_type(row, column) != SQLITE_INTEGER)
                return std::nullopt;
        for (int column : {0, 4, 5, 6})
            if (sqlite3_column_type(row, column) != SQLITE_TEXT)
                return std::nullopt;
        const QString file = textColumn(row, 0);
        const qint64 face = sqlite3_column_int64(row, 1);
        const qint64 size = sqlite3_column_int64(row, 2);
        const auto features = tagsOf(textColumn(row, 5));
        const auto axes = tagsOf(textColumn(row, 6));
        const QStringList families = textColumn(row, 4).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (file.isEmpty() || face < 0 || face > MaxFaceIndex || size < 0 || !features || !axes)
            return std::nullopt;
        // The first row of a file creates its entry. Size and modification time are repeated in
        // each of its rows, so a later row that disagrees with the first makes the whole cache
        // invalid.
        CachedFile& entry = entries[file];
        if (!entry.faces.empty() && (entry.size != size || entry.modified != sqlite3_column_int64(row, 3)))
            return std::nullopt;
        entry.size = size;
        entry.modified = sqlite3_column_int64(row, 3);
        entry.faces.push_back({static_cast<unsigned>(face), families, *features, *axes});
    }
    // The loop also ends on an error; only SQLITE_DONE means that the table was read to its end.
    if (step != SQLITE_DONE)
        return std::nullopt;
    return entries;
}

bool updateFeatureCache(const QString& path, const QStringList& removed, const FeatureCacheEntries& changed) {
    const QByteArray name = QFile::encodeName(path);
    sqlite3* opened = nullptr;
    int status =
        sqlite3_open_v2(name.constData(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Database database(opened);
    if (status != SQLITE_OK)
        return false;
    if (!isOurs(database.get())) {
        // Nothing of a file that is not ours, or not of this version, is kept.
        database.reset();
        QFile::remove(path);
        status =
            sqlite3_open_v2(name.constData(), &opened, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        database.reset(opened);
        if (status != SQLITE_OK || !createSchema(database.get()))
            return false;
    }
    // One transaction covers the removals and insertions, so readers see the old rows or the new
    // ones. On the early return below, closing the connection rolls it back.
    if (!run(database.get(), "BEGIN"))
        return false;
    const Statement remove = prepare(database.get(), "DELETE FROM faces WHERE path = ?");
    const Statement insert =
        prepare(database.get(), "INSERT OR REPLACE INTO faces VALUES (?, ?, ?, ?, ?, ?, ?)");
    if (!remove || !insert)
        return false;
    // Deleting a file that has no rows also counts as done. The reset makes the statement ready
    // for the next file.
    const auto removeRows = [&](const QString& file) {
        const QByteArray text = file.toUtf8();
        sqlite3_bind_text(remove.get(), 1, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(remove.get()) == SQLITE_DONE;
        sqlite3_reset(remove.get());
        return done;
    };
    bool written = true;
    for (const QString& file : removed)
        written = written && removeRows(file);
    for (auto entry = changed.begin(); written && entry != changed.end(); ++entry) {
        // The old rows go first, since replacing by path and face alone would leave some behind: a
        // file that went from three faces to two would keep its row for face 2.
        written = removeRows(entry.key());
        const QByteArray file = entry.key().toUtf8();
        for (const CachedFace& face : entry->faces) {
            // Line breaks separate the names because the reader splits at them; a name containing
            // one would come back as two.
            const QByteArray families = face.families.join(QLatin1Char('\n')).toUtf8();
            const QByteArray features = tagsText(face.features).toLatin1();
            const QByteArray axes = tagsText(face.axes).toLatin1();
            sqlite3_bind_text(insert.get(), 1, file.constData(), static_cast<int>(file.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert.get(), 2, face.index);
            sqlite3_bind_int64(insert.get(), 3, entry->size);
            sqlite3_bind_int64(insert.get(), 4, entry->modified);
            sqlite3_bind_text(insert.get(), 5, families.constData(), static_cast<int>(families.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 6, features.constData(), static_cast<int>(features.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 7, axes.constData(), static_cast<int>(axes.size()),
                              SQLITE_TRANSIENT);
            written = written && sqlite3_step(insert.get()) == SQLITE_DONE;
            sqlite3_reset(insert.get());
        }
    }
    // True only when each step worked and the commit did too; after a failure the rollback leaves
    // the earlier rows in place.
    return run(database.get(), written ? "COMMIT" : "ROLLBACK") && written;
}

// Counting waits until the faces are united, so that a family counts once for each tag: with
// "kern" in four faces of one family and one face of another, the count is 2, not 5.
FeatureIndex::FeatureIndex(const FeatureCacheEntries& entries) {
    for (const CachedFile& file : entries) {
        for (const CachedFace& face : file.faces) {
            for (const QString& family : face.families) {
                Tags& tags = m_families[family];
                tags.features.unite(QSet<std::uint32_t>(face.features.begin(), face.features.end()));
                tags.axes.unite(QSet<std::uint32_t>(face.axes.begin(), face.axes.end()));
            }
        }
    }
    for (const Tags& tags : m_families) {
        for (std::uint32_t tag : tags.features)
            ++m_featureFamilies[tag];
        for (std::uint32_t tag : tags.axes)
            ++m_axisFamilies[tag];
        // One axis in any of its faces makes a family variable.
        m_variableFamilies += tags.axes.isEmpty() ? 0 : 1;
    }
}

// The name must match one stored with the faces exactly; for an unknown family this and the two
// queries below answer false.
bool FeatureIndex::hasFeature(const QString& family, std::uint32_t tag) const {
    const auto found = m_families.find(family);
    return found != m_families.end() && found->features.contains(tag);
}

bool FeatureIndex::hasAxis(const QString& family, std::uint32_t tag) const {
    const auto found = m_families.find(family);
    return found != m_families.end() && found->axes.contains(tag);
}

bool FeatureIndex::isVariable(const QString& family) const {
    const auto found = m_families.find(family);
    return found != m_families.end() && !found->axes.isEmpty();
}

} // namespace ovalith::platform
