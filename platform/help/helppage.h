#pragma once

#include <cstddef>
#include <string_view>

namespace ovalith::platform {

// How deeply the elements of an HTML page nest, as the rich-text parser that shows help pages will
// build them: its tag syntax, the elements it closes by itself (a paragraph or list item inside
// another, a cell or row inside its row or table) and the tables it adds around a stray row or cell.
// Where the page leaves it in doubt (a tag name written with an entity or a non-ASCII letter), the
// deeper reading is taken, so a page is never measured shallower than it will be built.
struct HelpPageShape {
    std::size_t elements = 0;            // elements the parser builds, those it adds included
    std::size_t deepestNesting = 0;      // elements open inside one another at the deepest point
    std::size_t deepestTableNesting = 0; // tables open inside one another at the deepest point
    // Table cells, each counted once for every time the layout goes over it: the layout of a
    // table goes twice over every table inside it.
    std::size_t cellLayouts = 0;
    // The places of the tables' grids, rows by columns with the spans of their cells, counted the
    // same way.
    std::size_t gridLayouts = 0;
    // Selectors of the page's style elements: each is matched against every element and the
    // elements around it.
    std::size_t styleSelectors = 0;
};

// The page as UTF-8; any bytes are taken.
HelpPageShape measureHelpPage(std::string_view page);

} // namespace ovalith::platform
