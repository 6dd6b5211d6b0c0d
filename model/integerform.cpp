/*
 * Reads and writes the 32-bit integers of settings lines. The prefix picks one of two paths:
 * hexadecimal digits fill a bit pattern, decimal ones build a magnitude checked against the signed
 * range. A wrong character or too large a number throws with the whole line, leading blanks
 * included.
 */
#include "model/integerform.h"

#include "model/errors.h"

namespace ovalith {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::int32_t parseInteger(std::string_view line) {
    std::size_t pos = 0;
    while (pos < line.size() && line[pos] == ' ')
        ++pos;
    const std::string_view rest = line.substr(pos);

    std::size_t hexStart = 0;
    // A sign never leads to the hex path: "-$10" goes on as decimal and fails at the "$".
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        hexStart = 2;
    else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X'))
        hexStart = 1;

    if (hexStart > 0) {
        const std::string_view digits = rest.substr(hexStart);
        if (digits.empty())
            throw ConversionError(line);
        std::uint32_t value = 0;
        bool significant = false;
        int significantDigits = 0;
        for (char c : digits) {
            const int digit = hexDigit(c);
            if (digit < 0)
                throw ConversionError(line);
            significant = significant || digit != 0;
            // Leading zeros do not count, so "$000000000F" is 15; a ninth significant digit is
            // refused before the shift would push out the first.
            if (significant && ++significantDigits > 8)
                throw ConversionError(line);
            value = (value << 4) | static_cast<std::uint32_t>(digit);
        }
        // The top bit becomes the sign: "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(value);
    }

    std::size_t i = 0;
    bool negative = false;
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        negative = rest[0] == '-';
        i = 1;
    }
    if (i >= rest.size())
        throw ConversionError(line);
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves the 32-bit range.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t magnitude = 0;
    for (; i < rest.size(); ++i) {
        if (!isDecimalDigit(rest[i]))
            throw ConversionError(line);
        // The magnitude was within the limit before this step, so it stays near 21 billion at most
        // and cannot overflow 64 bits.
        magnitude = magnitude * 10 + (rest[i] - '0');
        if (magnitude > limit)
            throw ConversionError(line);
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::string formatInteger(std::int32_t value) { return std::to_string(value); }

} // namespace ovalith
