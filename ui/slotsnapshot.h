#pragma once

#include "model/colorvalue.h"
#include "model/style.h"

#include <cstdint>
#include <string>

class QPlainTextEdit;

namespace ovalith::ui {

// A comparison slot's snapshot of the sample. The memo shows it, and keeps the values as they were
// exported beside what it shows, so that an import brings back a system colour or the font name
// "Default" rather than what the display resolved them to.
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

// Background, font colour, font, then text, in that order.
void putSnapshot(QPlainTextEdit* memo, const SlotSnapshot& snapshot);

// What the memo holds now; its text is what the user may have edited there.
SlotSnapshot takeSnapshot(const QPlainTextEdit* memo);

} // namespace ovalith::ui
