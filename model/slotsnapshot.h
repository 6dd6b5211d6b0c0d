#pragma once

#include "model/colorvalue.h"
#include "model/style.h"

#include <cstdint>
#include <string>

namespace ovalith {

// A comparison slot's snapshot of the sample, as it was exported: a system colour stays a system
// colour and the font name "Default" stays "Default", whatever the display resolved them to, so
// that an import brings back what was exported.
struct SlotSnapshot {
    ColorValue background = clWhite;
    ColorValue fontColor = clBlack;
    std::string fontName;
    // The family the font name was shown in, which a name cut from a longer one does not say.
    std::string family;
    std::int32_t size = 8;
    StyleSet style = 0;
    std::string text;
};

} // namespace ovalith
