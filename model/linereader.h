#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovalith {

// Splits settings text into lines: CR LF or a lone CR ends a line, a lone LF stays in the line,
// a byte 26 ends the text, and reading at the end gives an empty line.
class LineReader {
public:
    explicit LineReader(std::string_view text);
    bool atEnd() const { return m_pos >= m_text.size(); }
    std::string_view readLine();
    // Everything not read yet, line ends included.
    std::string_view readRest();

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

} // namespace ovalith
