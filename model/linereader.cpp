/*
 * Cuts settings text into lines with one position that only moves forward. The lines are views
 * into the caller's text, which must outlive them.
 */
#include "model/linereader.h"

namespace ovalith {

LineReader::LineReader(std::string_view text) : m_text(text) {
    const std::size_t endOfFile = m_text.find('\x1A');
    if (endOfFile != std::string_view::npos)
        m_text = m_text.substr(0, endOfFile);
}

std::string_view LineReader::readLine() {
    // An empty line looks the same; only atEnd() tells the two apart.
    if (atEnd())
        return {};
    const std::size_t end = m_text.find('\r', m_pos);
    if (end == std::string_view::npos) {
        const std::string_view line = m_text.substr(m_pos);
        m_pos = m_text.size();
        return line;
    }
    const std::string_view line = m_text.substr(m_pos, end - m_pos);
    m_pos = end + 1;
    // A CR may be the last byte, hence the bounds check.
    if (m_pos < m_text.size() && m_text[m_pos] == '\n')
        ++m_pos;
    return line;
}

std::string_view LineReader::readRest() {
    const std::string_view rest = m_text.substr(m_pos);
    m_pos = m_text.size();
    return rest;
}

} // namespace ovalith
