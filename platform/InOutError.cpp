/*
 * Builds the tool's I/O errors. messageFor gives each of the tool's own numbers its fixed text and
 * any other number a generic one. fromErrno sorts operating-system errnos into those numbers by
 * meaning.
 */
#include "platform/InOutError.h"

#include <cerrno>

InOutError::InOutError(int code) : std::runtime_error(messageFor(code)), m_code(code) {}

InOutError::InOutError(int code, const std::string &message)
    : std::runtime_error(message), m_code(code)
{
}

std::string InOutError::messageFor(int code)
{
    switch (code) {
    case FileNotFound:
        return "File not found";
    case InvalidFilename:
        return "Invalid filename";
    case TooManyOpenFiles:
        return "Too many open files";
    case FileAccessDenied:
        return "File access denied";
    case ReadBeyondEnd:
        return "Read beyond end of file";
    case DiskFull:
        return "Disk full";
    case InvalidNumericInput:
        return "Invalid numeric input";
    default:
        // For example, code 103 reads "I/O error 103".
        return "I/O error " + std::to_string(code);
    }
}

InOutError InOutError::fromErrno(int err)
{
    switch (err) {
    case ENOENT:
        return InOutError(FileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
        return InOutError(InvalidFilename);
    case EMFILE:
    case ENFILE:
        return InOutError(TooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
        return InOutError(FileAccessDenied);
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return InOutError(DiskFull);
    default:
        // The private constructor skips messageFor. So errno 5 reads "I/O error 5" and not the
        // text of FileAccessDenied, even though the code is the same.
        return InOutError(err, "I/O error " + std::to_string(err));
    }
}
