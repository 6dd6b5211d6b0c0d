#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <bitset>
#include <memory>
#include <span>
#include <vector>

namespace ovalith::platform {

// One face of a font file: an installed file, read where it lies, or a file opened for the run,
// read from the bytes the program holds.
struct FontFace {
    QString file;
    int index = 0;
    QByteArray bytes; // when not empty, the face is read from these and `file` only names it
};

// The characters the character map may draw: those of the 256 codes in Windows-1252, and the
// private-use characters U+F000 to U+F0FF a symbol font maps the codes to.
std::span<const char32_t> characterMapCharacters();

// Whether FreeType can load and draw the glyphs of some characters in a face. Qt draws a glyph
// that loads but cannot be rendered from a bitmap that is not there and crashes, so a window
// asks here before it lets a font draw text. The answers are kept for each face and character:
// asking again about the same characters costs a lookup.
class GlyphCheck {
public:
    GlyphCheck();
    ~GlyphCheck();
    GlyphCheck(const GlyphCheck&) = delete;
    GlyphCheck& operator=(const GlyphCheck&) = delete;

    // The checker of the program's windows.
    static GlyphCheck& shared();

    // The characters, of those given, whose glyphs FreeType cannot load or render in the face, in
    // ascending order; all of them when the face cannot be read. A character the face lacks is
    // drawn with its glyph 0, which is checked in its place.
    std::vector<char32_t> failing(const FontFace& face, std::span<const char32_t> characters);

    // The faces Qt draws a family in for that style: those of the family (its name compared as Qt
    // compares it, ignoring case) closest to the style at the normal width, the files opened for the run in
    // place of installed ones, which they replace in Qt's list. None for a family no font has.
    std::vector<FontFace> drawnFaces(const QString& family, bool bold, bool italic);

    // Finds the faces of every family now rather than at the first question, on any one thread
    // while no other asks.
    void prepareFamilies() { indexFaces(); }

    // The characters of a text whose glyphs fail in any of the faces a family is drawn in.
    std::vector<char32_t> failingInFamily(const QString& family, bool bold, bool italic,
                                          std::span<const char32_t> characters);

    // Drops the answers about the faces of a file, and the faces of every family, which are found
    // again at the next question: a file opened for the run was closed, and its name may come back
    // for other bytes.
    void forgetFile(const QString& file);

private:
    // The characters of the map are marked in a set of bits, so that the answers of a few thousand
    // faces stay small.
    struct Answers {
        std::bitset<512> mapChecked;        // by the place in characterMapCharacters()
        std::vector<char32_t> otherChecked; // sorted
        std::vector<char32_t> failing;      // sorted
    };
    struct IndexedFace {
        QByteArray file;
        int index = 0;
        int weight = 0;
        int slant = 0;
        int width = 0;
        bool opened = false;
    };
    void indexFaces();

    struct OpenFaces;
    std::unique_ptr<OpenFaces> m_open;

    QHash<QString, Answers> m_answers;
    // The faces of every family, by its name in lower case, as fontconfig holds them: rebuilt when
    // the application's fonts change.
    QHash<QByteArray, std::vector<IndexedFace>> m_families;
    int m_indexedApplicationFonts = -1;
    int m_indexedSystemFonts = -1;
};

} // namespace ovalith::platform
