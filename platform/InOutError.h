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

    // The file the error is about, where the one who raised it knew it; ""
    // otherwise. The message stays the one users know: the command-line tool
    // puts the file before it, the desktop tool's boxes show it alone.
    const std::string &file() const { return m_file; }
    // Names the file unless a more precise raiser named one already.
    InOutError &aboutFile(const std::string &path)
    {
        if (m_file.empty())
            m_file = path;
        return *this;
    }

    // Maps an operating-system errno by meaning, never by number: an errno
    // without a meaning of its own reads "I/O error N" with its own number,
    // even where N is also one of the tool's numbers (EIO is 5 on Linux).
    static InOutError fromErrno(int err);

private:
    InOutError(int code, const std::string &message);

    int m_code;
    std::string m_file;
};

// Runs a file operation on path; an InOutError it raises names path.
template <typename Operation> decltype(auto) onFile(const std::string &path, Operation &&operation)
{
    try {
        return operation();
    } catch (InOutError &error) {
        error.aboutFile(path);
        throw;
    }
}
