#pragma once

#include "model/style.h"

#include <cstdint>

namespace ovalith {

// The ten one-byte state flags, kept together in this order. Each is 0 or 1.
struct StateFlags {
    static constexpr int SlotCount = 5;

    std::uint8_t BoldOn = 0;
    std::uint8_t ItalicOn = 0;
    std::uint8_t UnderlineOn = 0;
    std::uint8_t StrikeoutOn = 0;
    std::uint8_t SettingsChanged = 0;
    std::uint8_t SlotUsed[SlotCount] = {0, 0, 0, 0, 0}; // slot n is SlotUsed[n - 1]

    void clearAll();

    // A style box reported a click: flip its flag and return the style the four flags now make.
    // Only the flags decide; the box's checked state is never read.
    StyleSet styleClick(Style style);

    std::uint8_t& slotUsed(int slot) { return SlotUsed[slot - 1]; }
    std::uint8_t slotUsed(int slot) const { return SlotUsed[slot - 1]; }

private:
    std::uint8_t& flagOf(Style style);
};

static_assert(sizeof(StateFlags) == 10, "the ten flags are one byte each");

} // namespace ovalith
