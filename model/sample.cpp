/*
 * Sets a sample's font name or text: an empty name is ignored, and equal text reports no change.
 */
#include "model/sample.h"

#include "model/textencoding.h"

namespace ovalith {

void Sample::applyFontName(const std::string& name) {
    if (name.empty())
        return;
    fontName = firstCharacters(name, MaxFontNameLength);
}

bool Sample::applyText(const std::string& newText) {
    if (newText == text)
        return false;
    text = newText;
    return true;
}

} // namespace ovalith
