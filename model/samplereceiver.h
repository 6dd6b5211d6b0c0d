#pragma once

#include "model/colorvalue.h"

#include <cstdint>
#include <string>

namespace ovalith {

// Takes the values of a settings file one by one, in file order, each right after it was read,
// so a failure later in the file leaves the earlier values applied.
class SampleReceiver {
public:
    virtual ~SampleReceiver() = default;
    virtual void applyFontName(const std::string& name) = 0;
    virtual void applySize(std::int32_t points) = 0;
    virtual void applyTextColor(ColorValue color) = 0;
    virtual void applyBackgroundColor(ColorValue color) = 0;
    virtual void applyText(const std::string& text) = 0;
};

} // namespace ovalith
