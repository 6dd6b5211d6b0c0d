#pragma once

// Reading and writing whole files in the tests.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testfiles {

// The file's bytes, or none when it cannot be read.
inline QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether the bytes were all written to the file, which they replace.
inline bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace testfiles
