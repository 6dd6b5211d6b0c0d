/*
 * Builds the German messages the error types carry. A conversion error quotes the offending line,
 * shortened if it is long; an input or output error looks its text up by code, and one made from
 * errno has that translated to a code first.
 */
#include "model/errors.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace ovalith {

namespace {

// A line is quoted whole up to this many bytes. A longer one is cut at the start of a character and
// marked: nobody reads a screenful of it in the error box, where a long run takes seconds to lay out.
constexpr std::size_t LongestQuotedLine = 200;

std::string conversionMessage(std::string_view line) {
    constexpr std::string_view suffix = "' ist kein gültiger Integerwert";
    constexpr std::string_view cutMark = "\u2026";
    std::string message;
    message.reserve(std::min(line.size(), LongestQuotedLine) + cutMark.size() + suffix.size() + 1);
    message += '\'';
    if (line.size() > LongestQuotedLine) {
        // line[200] is the first byte to go. While it is a UTF-8 continuation byte the cut moves
        // back: with a two-byte character at 199 and 200 it stops at 199 and drops the character
        // whole.
        std::size_t cut = LongestQuotedLine;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        message.append(line.substr(0, cut));
        message.append(cutMark);
    } else {
        message.append(line);
    }
    message.append(suffix);
    return message;
}

} // namespace

// The base is initialised before the member, so it copies the message before the move empties it.
Error::Error(std::string message)
    : std::runtime_error(message), m_message(std::make_shared<const std::string>(std::move(message))) {}

ConversionError::ConversionError(std::string_view line) : Error(conversionMessage(line)) {}

InOutError::InOutError(int code) : Error(messageFor(code)), m_code(code) {}

std::string InOutError::messageFor(int code) {
    switch (code) {
    case FileNotFound:
        return "Datei nicht gefunden";
    case InvalidFileName:
        return "Ungültiger Dateiname";
    case TooManyOpenFiles:
        return "Zu viele geöffnete Dateien";
    case AccessDenied:
        return "Dateizugriff verweigert";
    case ReadBeyondEnd:
        return "Versuch hinter dem Dateiende zu lesen";
    case DiskFull:
        return "Zu wenig Speicherplatz";
    case InvalidNumericInput:
        return "Ungültige numerische Eingabe";
    case FileTooLarge:
        return "Datei zu groß";
    // FileInUse has no case above, so it reads "E/A-Fehler 32".
    default:
        return "E/A-Fehler " + std::to_string(code);
    }
}

int InOutError::codeFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return InvalidFileName;
    case EMFILE:
    case ENFILE:
        return TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return AccessDenied;
    case ENOSPC:
    case EDQUOT:
        return DiskFull;
    case EBUSY:
    case ETXTBSY:
        return FileInUse;
    default:
        // EIO, 5 on Linux, becomes 1005 and so stays apart from AccessDenied, which is 5.
        return 1000 + error;
    }
}

} // namespace ovalith
