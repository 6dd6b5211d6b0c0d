#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace ovalith::platform {

// The characters a family's upright regular face maps to glyphs, as fontconfig's character set
// of it holds them (installed families and those opened from files alike), with the file and
// face index they come from.
class FamilyCoverage {
public:
    static FamilyCoverage read(const QString& family);

    bool covers(char32_t codePoint) const {
        return codePoint < Bits && (m_bits[codePoint / 64] >> (codePoint % 64) & 1U) != 0;
    }
    int count() const { return m_count; }
    // How many of the code points first ... last the face covers.
    int countIn(char32_t first, char32_t last) const;

    QString file() const { return m_file; }
    int faceIndex() const { return m_faceIndex; }
    // Empty when the set was read; else why the family covers nothing here.
    QString error() const { return m_error; }

private:
    static constexpr char32_t Bits = 0x110000;
    std::vector<std::uint64_t> m_bits = std::vector<std::uint64_t>(Bits / 64, 0);
    int m_count = 0;
    QString m_file;
    int m_faceIndex = 0;
    QString m_error;
};

} // namespace ovalith::platform
