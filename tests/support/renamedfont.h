#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <utility>

// A font file with its names replaced, so that one installed font can stand for a family of
// another name in a test.

inline void putBigEndian16(QByteArray& bytes, int value) {
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
    bytes.append(static_cast<char>(value & 0xFF));
}

// A name table naming the family, in the Windows Unicode records every font reader looks at.
inline QByteArray nameTable(const QString& family) {
    const QString style = QStringLiteral("Book");
    const QString postScript = QString(family).remove(QLatin1Char(' '));
    const QList<std::pair<int, QString>> names = {
        {1, family}, {2, style}, {4, family + QLatin1Char(' ') + style}, {6, postScript}};
    QByteArray strings;
    QByteArray table;
    putBigEndian16(table, 0);
    putBigEndian16(table, static_cast<int>(names.size()));
    putBigEndian16(table, 6 + 12 * static_cast<int>(names.size()));
    for (const auto& [id, text] : names) {
        QByteArray encoded;
        for (const QChar unit : text)
            putBigEndian16(encoded, unit.unicode());
        for (const int field :
             {3, 1, 0x409, id, static_cast<int>(encoded.size()), static_cast<int>(strings.size())})
            putBigEndian16(table, field);
        strings += encoded;
    }
    return table + strings;
}

// The font file with its name table replaced by one naming `family`; the new table goes to the
// end of the file and the table directory points to it.
inline QByteArray renamedFont(QByteArray font, const QString& family) {
    const auto read16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    const int tables = read16(4);
    for (int index = 0; index < tables; ++index) {
        const qsizetype record = 12 + 16 * index;
        if (font.mid(record, 4) != "name")
            continue;
        while (font.size() % 4 != 0)
            font.append('\0');
        const QByteArray table = nameTable(family);
        quint32 placement[2] = {qToBigEndian(static_cast<quint32>(font.size())),
                                qToBigEndian(static_cast<quint32>(table.size()))};
        font.replace(record + 8, 8, reinterpret_cast<const char*>(placement), 8);
        return font + table;
    }
    return {};
}
