#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ovalith {

// A failure the error box reports. The message is kept whole with its length: it may quote a line
// of a file, NUL characters and all, and what() ends at the first of them.
class Error : public std::runtime_error {
public:
    explicit Error(std::string message);
    std::string_view message() const noexcept { return *m_message; }

private:
    // Shared, so that copying the error cannot fail.
    std::shared_ptr<const std::string> m_message;
};

// A settings line that is neither a number nor a colour name.
class ConversionError : public Error {
public:
    explicit ConversionError(std::string_view line);
};

// A failed read, write or close. The code uses the numbering of the messages below, not errno.
class InOutError : public Error {
public:
    explicit InOutError(int code);
    int code() const { return m_code; }

    static constexpr int FileNotFound = 2;
    static constexpr int InvalidFileName = 3;
    static constexpr int TooManyOpenFiles = 4;
    static constexpr int AccessDenied = 5;
    static constexpr int FileInUse = 32;
    static constexpr int ReadBeyondEnd = 100;
    static constexpr int DiskFull = 101;
    static constexpr int InvalidNumericInput = 106;
    static constexpr int FileTooLarge = 223; // a settings file longer than the reader takes

    static std::string messageFor(int code);
    // Linux errno to the code whose message means the same; an errno no message claims becomes
    // 1000 + errno, so it is shown as "E/A-Fehler" with a number that cannot be mistaken.
    static int codeFromErrno(int error);
    static InOutError fromErrno(int error) { return InOutError(codeFromErrno(error)); }

private:
    int m_code;
};

} // namespace ovalith
