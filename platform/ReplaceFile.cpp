/*
 * Writes a whole file by writing the bytes to a temporary file in the target's folder and renaming
 * it over the target name. On Windows the temporary is "<name>.tmp~", written with stdio and moved
 * with MoveFileExA; on POSIX it comes from mkostemp, gets the usual new-file permissions, is
 * written with writeAll and renamed. Each failure after the temporary has been opened removes it
 * before an InOutError is raised.
 */
#include "platform/ReplaceFile.h"

#include "platform/InOutError.h"

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32

#include <windows.h>

void replaceFileIn(const std::string &folder, const std::string &name, std::string_view bytes)
{
    const std::string path = folder + "\\" + name;
    const std::string temp = path + ".tmp~";
    std::FILE *file = std::fopen(temp.c_str(), "wb");
    if (!file)
        throw InOutError::fromErrno(errno);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // errno is saved right after fwrite, before fclose can change it; both results feed ok.
    const int err = errno;
    ok = std::fclose(file) == 0 && ok;
    if (!ok) {
        std::remove(temp.c_str());
        throw InOutError::fromErrno(err);
    }
    // Any failure to move is reported as FileAccessDenied.
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        std::remove(temp.c_str());
        throw InOutError(InOutError::FileAccessDenied);
    }
}

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

mode_t currentUmask()
{
    // umask can only be read by setting it, so it is set to 0 and put back at once; with mask 022
    // the file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

void writeAll(int fd, std::string_view bytes)
{
    // write may take only part of the bytes; the rest is written on the next pass, and EINTR
    // retries.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

} // namespace

void replaceFileIn(const std::string &folder, const std::string &name, std::string_view bytes)
{
    const std::string path = folder + "/" + name;
    // A short name of its own: the target's name may be as long as a name can be.
    std::string temp = folder + "/.lark-XXXXXX";
    // mkostemp fills in the XXXXXX of temp in place and creates the file exclusively with mode
    // 0600, which the fchmod below widens.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        throw InOutError::fromErrno(errno);
    // Only InOutError from writeAll is caught here.
    try {
        ::fchmod(fd, 0666 & ~currentUmask());
        writeAll(fd, bytes);
    } catch (const InOutError &) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw InOutError::fromErrno(err);
    }
    // rename replaces the name itself, so a link or pipe standing at path is swapped out, not
    // written through.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw InOutError::fromErrno(err);
    }
}

#endif
