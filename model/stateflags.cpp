/*
 * Flips the flag of a clicked style box and rebuilds the style set from all four flags, so the set
 * itself is never stored.
 */
#include "model/stateflags.h"

namespace ovalith {

void StateFlags::clearAll() { *this = StateFlags{}; }

std::uint8_t& StateFlags::flagOf(Style style) {
    switch (style) {
    case Bold:
        return BoldOn;
    case Italic:
        return ItalicOn;
    case Underline:
        return UnderlineOn;
    case Strikeout:
        return StrikeoutOn;
    }
    return BoldOn;
}

StyleSet StateFlags::styleClick(Style style) {
    std::uint8_t& flag = flagOf(style);
    flag = flag == 1 ? 0 : 1;
    // With BoldOn already 1, a click on Italic returns 1 | 2 = 3.
    StyleSet result = 0;
    if (BoldOn == 1)
        result |= Bold;
    if (ItalicOn == 1)
        result |= Italic;
    if (UnderlineOn == 1)
        result |= Underline;
    if (StrikeoutOn == 1)
        result |= Strikeout;
    return result;
}

} // namespace ovalith
