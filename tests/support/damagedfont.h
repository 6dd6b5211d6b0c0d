#pragma once

#include <QByteArray>
#include <QtEndian>

// A TrueType font with one glyph damaged in place, as a damaged download or a careless tool leaves
// it: the file stays a font, its other glyphs as they were.

// The glyph's outline data in the font's glyph table, or an empty range when it has none.
struct GlyphPlace {
    qsizetype offset = 0;
    qsizetype length = 0;
};

inline GlyphPlace glyphPlace(const QByteArray& font, quint32 glyph) {
    const auto read16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    const auto read32 = [&](qsizetype at) { return qFromBigEndian<quint32>(font.constData() + at); };
    qsizetype head = 0, loca = 0, glyf = 0;
    for (int index = 0; index < read16(4); ++index) {
        const qsizetype record = 12 + 16 * index;
        const QByteArray tag = font.mid(record, 4);
        const qsizetype at = read32(record + 8);
        if (tag == "head")
            head = at;
        else if (tag == "loca")
            loca = at;
        else if (tag == "glyf")
            glyf = at;
    }
    if (!head || !loca || !glyf)
        return {};
    const bool longOffsets = read16(head + 50) != 0;
    const qsizetype start = longOffsets ? read32(loca + 4 * glyph) : 2 * read16(loca + 2 * glyph);
    const qsizetype end = longOffsets ? read32(loca + 4 * (glyph + 1)) : 2 * read16(loca + 2 * (glyph + 1));
    return {glyf + start, end - start};
}

enum class GlyphDamage {
    // The outline claims more contours than its data holds: FreeType cannot load it.
    Unloadable,
    // The outline's points run some thirty em from the glyph's origin: it loads, but it is no
    // letter, and rendering it is what the rasterizer cannot do at the sizes the sample uses.
    Outsized,
};

inline QByteArray damagedGlyph(QByteArray font, quint32 glyph, GlyphDamage damage) {
    const GlyphPlace place = glyphPlace(font, glyph);
    if (place.length < 32)
        return {};
    QByteArray outline;
    const auto put16 = [&outline](int value) {
        outline.append(static_cast<char>((value >> 8) & 0xFF));
        outline.append(static_cast<char>(value & 0xFF));
    };
    if (damage == GlyphDamage::Unloadable) {
        put16(0x7FFE);
    } else {
        // One contour of three on-curve points, each coordinate a 16-bit step from the last.
        for (const int value : {1, 0, 0, 0x7FFF, 0x7FFF, 2, 0})
            put16(value);
        outline.append(3, '\x01');
        for (const int step : {0, 30000, 30000})
            put16(step);
        for (const int step : {0, 0, 30000})
            put16(step);
    }
    font.replace(place.offset, outline.size(), outline);
    return font;
}
