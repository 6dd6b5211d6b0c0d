#pragma once

#include <cstddef>
#include <string>

// A text whose every byte tells where it stood, so a partly overwritten file shows.
inline std::string numberedText(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; text.size() < length; ++i)
        text += std::to_string(i) + ' ';
    text.resize(length);
    return text;
}
