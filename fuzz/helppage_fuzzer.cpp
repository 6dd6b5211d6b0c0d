// Feeds arbitrary bytes to the help page scanner: it must neither crash nor read past the page, and
// what it measures stays within what the page's tags can build.
#include "platform/help/helppage.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const ovalith::platform::HelpPageShape shape = ovalith::platform::measureHelpPage(page);

    // Each "<" builds at most an element and the table and row the parser may add around it.
    const auto tags = static_cast<std::size_t>(std::count(page.begin(), page.end(), '<'));
    if (shape.elements > 3 * tags || shape.deepestNesting > 3 * tags || shape.deepestTableNesting > tags ||
        shape.deepestTableNesting > shape.deepestNesting ||
        (tags == 0 && (shape.cellLayouts != 0 || shape.styleSelectors != 0)))
        std::abort();
    return 0;
}
