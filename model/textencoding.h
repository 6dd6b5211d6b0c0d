#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ovalith {

bool isValidUtf8(std::string_view bytes);

// The character a byte stands for in Windows-1252; the five codes it leaves undefined stand for
// the C1 control characters of the same value.
char32_t windows1252ToUnicode(unsigned char byte);

std::string windows1252ToUtf8(std::string_view bytes);

// Text from a file: UTF-8 when it is valid UTF-8, Windows-1252 otherwise.
std::string decodeFileText(std::string bytes);

// The first maxCharacters characters of valid UTF-8, never cutting one in half.
std::string firstCharacters(std::string_view utf8, std::size_t maxCharacters);

std::size_t characterCount(std::string_view utf8);

void appendUtf8(std::string& out, char32_t codePoint);

} // namespace ovalith
