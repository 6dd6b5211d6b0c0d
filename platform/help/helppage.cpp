#include "platform/help/helppage.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace ovalith::platform {

namespace {

// The elements whose nesting rules the parser knows; every other name is just an element.
enum class Kind {
    Other,
    Table,
    Section,
    Row,
    Cell,
    Paragraph,
    ListItem,
    DefinitionList,
    Term,
    Definition,
    Head,
    Body
};

Kind kindOf(std::string_view name) {
    static const std::unordered_map<std::string_view, Kind> kinds{
        {"table", Kind::Table},   {"thead", Kind::Section},     {"tbody", Kind::Section},
        {"tfoot", Kind::Section}, {"caption", Kind::Section},   {"tr", Kind::Row},
        {"td", Kind::Cell},       {"th", Kind::Cell},           {"p", Kind::Paragraph},
        {"li", Kind::ListItem},   {"dl", Kind::DefinitionList}, {"dt", Kind::Term},
        {"dd", Kind::Definition}, {"head", Kind::Head},         {"body", Kind::Body}};
    const auto found = kinds.find(name);
    return found == kinds.end() ? Kind::Other : found->second;
}

// Elements that never hold others: the parser closes them at once.
bool isEmptyElement(std::string_view name) {
    return name == "img" || name == "hr" || name == "br" || name == "meta";
}

// The length of the whitespace character at pos as the parser counts whitespace (ASCII tab to
// carriage return, space, and Unicode's space, line and paragraph separators), 0 for any other.
std::size_t spaceLength(std::string_view text, std::size_t pos) {
    if (pos >= text.size())
        return 0;
    const auto byte = [&](std::size_t offset) {
        return pos + offset < text.size() ? static_cast<unsigned char>(text[pos + offset]) : 0u;
    };
    const unsigned first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r'))
        return 1;
    if (first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0))
        return 2;
    if (first == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) // U+1680
        return 3;
    if (first == 0xE2 && byte(1) == 0x80 &&
        (byte(2) <= 0x8A || byte(2) == 0xA8 || byte(2) == 0xA9 || byte(2) == 0xAF) &&
        byte(2) >= 0x80) // U+2000 to U+200A, U+2028, U+2029, U+202F
        return 3;
    if (first == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) // U+205F
        return 3;
    if (first == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) // U+3000
        return 3;
    return 0;
}

bool isParagraphSeparator(std::string_view text, std::size_t pos) {
    return text.substr(pos, 3) == "\xE2\x80\xA9";
}

// A word as the parser reads it: a tag name, an attribute's name or its value.
struct Word {
    std::string_view text; // without its quotes
    bool empty = true;     // empty once read: the parser drops a tag of no name
    bool hasEntity = false;
};

class Scanner {
public:
    explicit Scanner(std::string_view page) : m_text(page) {}

    HelpPageShape measure() {
        while (m_pos < m_text.size()) {
            if (m_text[m_pos++] == '<' && !readTag())
                return roughBound();
        }
        while (!m_open.empty())
            pop();
        m_shape.gridLayouts = m_gridLayouts > 1e18 ? SIZE_MAX : std::size_t(m_gridLayouts);
        return m_shape;
    }

private:
    struct Open {
        std::string name; // lower case; empty when the name is in doubt
        Kind kind = Kind::Other;
        std::size_t depth = 1; // the levels it may stand for
        bool table = false;
        // Of a table: its grid so far.
        std::size_t rows = 0;
        std::size_t columns = 0;
        std::size_t rowColumns = 0;      // of its last row
        std::size_t spanningColumns = 0; // of its cells that reach into the rows below
        std::size_t tallestSpan = 1;
    };

    static constexpr std::size_t MaxSpan = 1'000'000'000;

    // Every element the parser builds starts with "<", and each may bring a table and a row of
    // its own: a bound for pages whose tags cannot be read with certainty.
    HelpPageShape roughBound() const {
        const auto tags = static_cast<std::size_t>(std::count(m_text.begin(), m_text.end(), '<'));
        const std::size_t unbounded = tags == 0 ? 0 : SIZE_MAX;
        return {3 * tags, 3 * tags, tags, unbounded, unbounded, unbounded};
    }

    bool at(char c, std::size_t ahead = 0) const {
        return m_pos + ahead < m_text.size() && m_text[m_pos + ahead] == c;
    }

    void eatSpace() {
        while (std::size_t length = spaceLength(m_text, m_pos)) {
            if (isParagraphSeparator(m_text, m_pos))
                break;
            m_pos += length;
        }
    }

    void skipPast(char c) {
        while (m_pos < m_text.size() && m_text[m_pos++] != c) {
        }
    }

    Word readWord() {
        Word word;
        const auto take = [&](std::size_t start, std::size_t end) {
            word.text = m_text.substr(start, end - start);
            word.empty = word.text.empty();
            word.hasEntity = word.text.find('&') != std::string_view::npos;
        };
        if (at('"')) {
            const std::size_t start = ++m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] != '"')
                ++m_pos;
            take(start, m_pos);
            if (m_pos < m_text.size())
                ++m_pos;
        } else if (at('\'')) {
            // A quote after a backslash does not end the word.
            const std::size_t start = ++m_pos;
            while (m_pos < m_text.size() && !(m_text[m_pos] == '\'' && m_text[m_pos - 1] != '\\'))
                ++m_pos;
            take(start, m_pos);
            if (m_pos < m_text.size())
                ++m_pos;
        } else {
            const std::size_t start = m_pos;
            while (m_pos < m_text.size()) {
                const char c = m_text[m_pos];
                if (c == '>' || (c == '/' && at('>', 1)) || c == '<' || c == '=' ||
                    spaceLength(m_text, m_pos) != 0)
                    break;
                ++m_pos;
            }
            take(start, m_pos);
        }
        return word;
    }

    // The number an attribute's value may stand for: every digit taken, any entity taken as a
    // large number.
    static std::size_t numberIn(const Word& value) {
        if (value.hasEntity)
            return MaxSpan;
        std::size_t number = 0;
        for (const char c : value.text) {
            if (c >= '0' && c <= '9')
                number = std::min<std::size_t>(number * 10 + std::size_t(c - '0'), MaxSpan);
        }
        return std::max<std::size_t>(number, 1);
    }

    static bool isNamed(const Word& word, std::string_view name) {
        return word.text.size() == name.size() &&
               std::equal(name.begin(), name.end(), word.text.begin(),
                          [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b); });
    }

    // False when an attribute name holds an entity: what it stands for could end the attribute
    // list at another place than it seems to. Keeps the spans of a cell.
    bool readAttributes() {
        while (m_pos < m_text.size()) {
            eatSpace();
            if (at('>') || at('/'))
                break;
            const Word name = readWord();
            if (name.hasEntity)
                return false;
            if (name.empty)
                break;
            eatSpace();
            if (at('=')) {
                ++m_pos;
                eatSpace();
                const Word value = readWord();
                if (isNamed(name, "colspan"))
                    m_columnSpan = numberIn(value);
                else if (isNamed(name, "rowspan"))
                    m_rowSpan = numberIn(value);
            }
        }
        return true;
    }

    // Reads the tag after "<"; false when it cannot be read with certainty.
    bool readTag() {
        eatSpace();
        if (at('!')) {
            ++m_pos;
            if (at('-') && at('-', 1)) {
                m_pos += 2;
                const std::size_t end = m_text.find("-->", m_pos);
                m_pos = end == std::string_view::npos ? m_text.size() : end + 3;
            } else {
                skipPast('>');
            }
            return true;
        }
        if (at('/')) {
            ++m_pos;
            const Word name = readWord();
            skipPast('>');
            close(name);
            return true;
        }
        const Word name = readWord();
        m_columnSpan = 1;
        m_rowSpan = 1;
        if (spaceLength(m_text, m_pos) != 0 && !readAttributes())
            return false;
        bool closed = false;
        while (m_pos < m_text.size() && m_text[m_pos] != '>') {
            closed = closed || m_text[m_pos] == '/';
            ++m_pos;
        }
        if (m_pos < m_text.size())
            ++m_pos;
        open(name, closed);
        return true;
    }

    // The name in lower case when it is plain ASCII letters and digits; empty when it is in doubt.
    static std::string plainName(const Word& word) {
        std::string name;
        for (const char c : word.text) {
            if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
                return {};
            name.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        }
        return name;
    }

    bool topIsPlain() const { return !m_open.empty() && !m_open.back().name.empty(); }
    Kind topKind() const { return m_open.back().kind; }

    // Closes the innermost elements while the parser would not take the new element inside
    // them; an element of doubtful name may be the one it takes, so closing stops there.
    template <typename Allowed> void closeUntil(Allowed allowed) {
        while (topIsPlain() && !allowed(topKind()))
            pop();
    }

    void open(const Word& word, bool closed) {
        if (word.empty)
            return;
        const std::string name = word.hasEntity ? std::string() : plainName(word);
        if (name.empty()) {
            // Could be any element, a cell too, for which the parser adds a table and a row.
            m_shape.elements += 3;
            push({std::string(), Kind::Other, 3, true});
            startRow();
            countCell();
            addToRow(m_columnSpan, m_rowSpan);
            countStyleSelectors();
            if (closed)
                pop();
            return;
        }
        const Kind kind = kindOf(name);
        switch (kind) {
        case Kind::Cell:
            if (m_kindCount[Kind::Row] == 0) {
                pushAdded({"table", Kind::Table, 1, true});
                pushAdded({"tr", Kind::Row, 1, false});
                startRow();
            } else {
                closeUntil([](Kind parent) { return parent == Kind::Row; });
            }
            break;
        case Kind::Row:
            if (m_kindCount[Kind::Table] == 0)
                pushAdded({"table", Kind::Table, 1, true});
            else
                closeUntil([](Kind parent) { return parent == Kind::Table || parent == Kind::Section; });
            break;
        case Kind::Section:
            closeUntil([](Kind parent) { return parent == Kind::Table; });
            break;
        case Kind::Paragraph:
        case Kind::ListItem:
            if (topIsPlain() && topKind() == kind)
                pop();
            break;
        case Kind::Term:
            closeUntil([](Kind parent) { return parent == Kind::DefinitionList; });
            break;
        case Kind::Definition:
            closeUntil([](Kind parent) { return parent == Kind::DefinitionList || parent == Kind::Term; });
            break;
        case Kind::Body:
            closeUntil([](Kind parent) { return parent != Kind::Head; });
            break;
        default:
            break;
        }
        ++m_shape.elements;
        if (kind == Kind::Row)
            startRow();
        if (kind == Kind::Cell) {
            countCell();
            addToRow(m_columnSpan, m_rowSpan);
        }
        if (name == "style")
            countStyleSelectors();
        if (!closed && !isEmptyElement(name))
            push({name, kind, 1, kind == Kind::Table});
    }

    // The style sheet is the text up to the next tag. Every brace and comma may start another
    // selector, and so may an entity, which can stand for either.
    void countStyleSelectors() {
        const std::size_t end = std::min(m_text.find('<', m_pos), m_text.size());
        const std::string_view sheet = m_text.substr(m_pos, end - m_pos);
        m_shape.styleSelectors +=
            1 + static_cast<std::size_t>(std::count_if(
                    sheet.begin(), sheet.end(), [](char c) { return c == '{' || c == ',' || c == '&'; }));
    }

    Open* innermostTable() { return m_tablesOpen.empty() ? nullptr : &m_open[m_tablesOpen.back()]; }

    void startRow() {
        if (Open* table = innermostTable()) {
            ++table->rows;
            table->rowColumns = 0;
        }
    }

    void addToRow(std::size_t columns, std::size_t rows) {
        if (Open* table = innermostTable()) {
            table->rowColumns = std::min(table->rowColumns + columns, MaxSpan);
            table->columns = std::max(table->columns, table->rowColumns);
            if (rows > 1)
                table->spanningColumns = std::min(table->spanningColumns + columns, MaxSpan);
            table->tallestSpan = std::max(table->tallestSpan, rows);
        }
    }

    // A table closed: its rows and the rows its cells span past them, by its widest row and the
    // columns that cells from the rows above may push it to.
    void countGrid(const Open& table, std::size_t tablesAround) {
        const double layouts = tablesAround > 60 ? 1e18 : double(std::uint64_t(1) << tablesAround);
        const double places = double(table.rows + table.tallestSpan) *
                              double(std::max<std::size_t>(table.columns + table.spanningColumns, 1));
        m_gridLayouts += layouts * places;
    }

    // A cell in the innermost open table.
    void countCell() {
        const std::size_t layouts = m_tables == 0   ? 1
                                    : m_tables > 40 ? SIZE_MAX
                                                    : std::size_t(1) << (m_tables - 1);
        m_shape.cellLayouts =
            layouts > SIZE_MAX - m_shape.cellLayouts ? SIZE_MAX : m_shape.cellLayouts + layouts;
    }

    void close(const Word& word) {
        if (word.empty || word.hasEntity)
            return;
        const std::string name = plainName(word);
        const auto found = m_positions.find(name);
        if (name.empty() || found == m_positions.end() || found->second.empty())
            return;
        const std::size_t match = found->second.back();
        // An element of doubtful name above the match may be the one this tag closes.
        if (!m_doubtful.empty() && m_doubtful.back() > match)
            return;
        while (m_open.size() > match)
            pop();
    }

    // An element the parser adds around a stray row or cell.
    void pushAdded(Open element) {
        ++m_shape.elements;
        push(std::move(element));
    }

    void push(Open element) {
        m_depth += element.depth;
        m_tables += element.table ? 1 : 0;
        if (element.name.empty())
            m_doubtful.push_back(m_open.size());
        else
            m_positions[element.name].push_back(m_open.size());
        if (element.table)
            m_tablesOpen.push_back(m_open.size());
        ++m_kindCount[element.kind];
        m_open.push_back(std::move(element));
        m_shape.deepestNesting = std::max(m_shape.deepestNesting, m_depth);
        m_shape.deepestTableNesting = std::max(m_shape.deepestTableNesting, m_tables);
    }

    void pop() {
        const Open& element = m_open.back();
        m_depth -= element.depth;
        m_tables -= element.table ? 1 : 0;
        if (element.table) {
            countGrid(element, m_tables);
            m_tablesOpen.pop_back();
        }
        if (element.name.empty())
            m_doubtful.pop_back();
        else
            m_positions[element.name].pop_back();
        --m_kindCount[element.kind];
        m_open.pop_back();
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::vector<Open> m_open;
    std::unordered_map<std::string, std::vector<std::size_t>> m_positions; // of the plain names open
    std::vector<std::size_t> m_doubtful;   // positions of the open elements of doubtful name
    std::vector<std::size_t> m_tablesOpen; // positions of the open tables
    std::unordered_map<Kind, std::size_t> m_kindCount;
    std::size_t m_depth = 0;
    std::size_t m_tables = 0;
    std::size_t m_columnSpan = 1; // of the tag last read
    std::size_t m_rowSpan = 1;
    double m_gridLayouts = 0;
    HelpPageShape m_shape;
};

} // namespace

HelpPageShape measureHelpPage(std::string_view page) { return Scanner(page).measure(); }

} // namespace ovalith::platform
