#include "platform/SafeWrite.h"

#include "platform/InOutError.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace {

int g_injectedWriteError = 0;

int takeInjectedError()
{
    int err = g_injectedWriteError;
    g_injectedWriteError = 0;
    return err;
}

#ifndef _WIN32

// Follows a chain of symbolic links so that the rename replaces the file the
// link points to, not the link itself.
std::string resolveLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        char buffer[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer - 1);
        if (n < 0)
            return path;
        std::string target(buffer, static_cast<std::size_t>(n));
        if (!target.empty() && target[0] != '/') {
            auto slash = path.find_last_of('/');
            if (slash != std::string::npos)
                target = path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    return path;
}

std::string folderOf(const std::string &path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string &path)
{
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void writeAll(int fd, std::string_view bytes)
{
    if (int err = takeInjectedError())
        throw InOutError::fromErrno(err);
    const char *data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw InOutError::fromErrno(errno);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

void closeChecked(int fd)
{
    if (::close(fd) != 0)
        throw InOutError::fromErrno(errno);
}

void writeInPlace(const std::string &path, std::string_view bytes)
{
    const int fd = openRegularFile(path, O_WRONLY | O_CREAT, true);
    try {
        writeAll(fd, bytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    closeChecked(fd);
}

mode_t currentUmask()
{
    mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

#endif

} // namespace

namespace safewrite_testing {
void failNextWriteWith(int err)
{
    g_injectedWriteError = err;
}
} // namespace safewrite_testing

#ifdef _WIN32

void writeFileSafely(const std::string &path, std::string_view bytes)
{
    std::string temp = path + ".tmp~";
    std::FILE *file = std::fopen(temp.c_str(), "wb");
    if (!file) {
        int err = errno;
        if (std::FILE *direct = std::fopen(path.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), direct);
            if (std::fclose(direct) != 0)
                throw InOutError::fromErrno(errno);
            return;
        }
        throw InOutError::fromErrno(err);
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    int err = errno;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        std::remove(temp.c_str());
        throw InOutError::fromErrno(err);
    }
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        std::remove(temp.c_str());
        throw InOutError(InOutError::FileAccessDenied);
    }
}

#else

void writeFileSafely(const std::string &requested, std::string_view bytes)
{
    const std::string path = resolveLinks(requested);

    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        // A pipe or a device is no file of ours to replace or to write to.
        if (!S_ISREG(st.st_mode))
            throw InOutError(InOutError::FileAccessDenied);
        if (::access(path.c_str(), W_OK) != 0)
            throw InOutError::fromErrno(errno);
    }

    std::string temp = folderOf(path) + "/." + fileNameOf(path) + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        // No temporary file in that folder: a direct write reports the
        // right error, or succeeds where only the file itself is writable.
        writeInPlace(path, bytes);
        return;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);

    try {
        if (exists) {
            ::fchmod(fd, st.st_mode & 07777);
            if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
                // Not ours to give away; the file keeps the writer's owner.
            }
        } else {
            ::fchmod(fd, 0666 & ~currentUmask());
        }
        writeAll(fd, bytes);
        if (::fsync(fd) != 0)
            throw InOutError::fromErrno(errno);
        int closing = fd;
        fd = -1;
        closeChecked(closing);
        if (::rename(temp.c_str(), path.c_str()) != 0)
            throw InOutError::fromErrno(errno);
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
}

#endif
