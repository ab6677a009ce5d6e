#pragma once

#include <stdexcept>
#include <string>

// The input/output error every checked file operation raises. Its message is
// the one users know from the tool's error box: "File not found",
// "File access denied", "Disk full", ... or "I/O error N".
class InOutError : public std::runtime_error {
public:
    explicit InOutError(int code);

    int code() const { return m_code; }

    // The tool's own error numbers.
    enum : int {
        FileNotFound = 2,
        InvalidFilename = 3,
        TooManyOpenFiles = 4,
        FileAccessDenied = 5,
        ReadBeyondEnd = 100,
        DiskFull = 101,
        InvalidNumericInput = 106,
    };

    static std::string messageFor(int code);

    // Maps an operating-system errno by meaning, never by number: an errno
    // without a meaning of its own reads "I/O error N" with its own number,
    // even where N is also one of the tool's numbers (EIO is 5 on Linux).
    static InOutError fromErrno(int err);

private:
    InOutError(int code, const std::string &message);

    int m_code;
};
