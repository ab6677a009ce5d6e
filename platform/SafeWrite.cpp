#include "platform/SafeWrite.h"

#include "platform/InOutError.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#ifdef _WIN32
#include <filesystem>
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

std::string folderOf(const std::string &path);

// A link in a sticky folder that anyone may write to, owned neither by the
// folder's owner nor by the writer, may have been planted by another user:
// it is not followed, as the system refuses it where it protects links,
// whatever the system's own setting.
bool isPlantedLink(const std::string &path, const struct stat &link)
{
    struct stat folder;
    if (::stat(folderOf(path).c_str(), &folder) != 0)
        return false;
    const bool openSticky = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return openSticky && link.st_uid != folder.st_uid && link.st_uid != ::geteuid();
}

// Follows a chain of symbolic links so that the rename replaces the file the
// link points to, not the link itself.
std::string resolveLinks(std::string path)
{
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        if (isPlantedLink(path, st))
            throw InOutError(InOutError::FileAccessDenied);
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

// Writes the bytes and closes the file; it is closed on a failure too.
void writeAndClose(int fd, std::string_view bytes)
{
    try {
        writeAll(fd, bytes);
    } catch (...) {
        ::close(fd);
        throw;
    }
    closeChecked(fd);
}

void writeInPlace(const std::string &path, std::string_view bytes)
{
    writeAndClose(openRegularFile(path, O_WRONLY | O_CREAT, true), bytes);
}

// A new file in the folder of path, created with the permissions a new file
// gets (0666 less the umask), under a short name of its own: the target's
// own may already be as long as a name can be. -1, with errno set, where the
// folder takes none.
int createTemporaryBeside(const std::string &path, std::string &temp)
{
    static unsigned counter = 0;
    const std::string stem = folderOf(path) + "/.lark-" + std::to_string(::getpid()) + "-";
    for (int tries = 0; tries < 100; ++tries) {
        temp = stem + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

struct Durability {
    bool sync; // flushed to the device before the rename
};

// Writes the bytes to a new temporary file in the folder of path and renames
// it over path, replacing whatever had that name without opening it. A file
// that stood there lends its permissions and owner when keep names it.
// False, with errno set, when the folder takes no temporary file.
bool renameNewFileOver(const std::string &path, std::string_view bytes, const struct stat *keep,
                       Durability durability)
{
    std::string temp;
    int fd = createTemporaryBeside(path, temp);
    if (fd < 0)
        return false;
    try {
        if (keep) {
            ::fchmod(fd, keep->st_mode & 07777);
            if (::fchown(fd, keep->st_uid, keep->st_gid) != 0) {
                // Not ours to give away; the file keeps the writer's owner.
            }
        }
        writeAll(fd, bytes);
        if (durability.sync && ::fsync(fd) != 0)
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
    return true;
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

void replaceFile(const std::string &path, std::string_view bytes)
{
    writeFileSafely(path, bytes);
}

bool writeNewFile(const std::string &path, std::string_view bytes)
{
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
        return false;
    writeFileSafely(path, bytes);
    return true;
}

#else

namespace {

void writeSafely(const std::string &requested, std::string_view bytes)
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

    // No temporary file in that folder: a direct write reports the right
    // error, or succeeds where only the file itself is writable.
    if (!renameNewFileOver(path, bytes, exists ? &st : nullptr, {true}))
        writeInPlace(path, bytes);
}

} // namespace

void writeFileSafely(const std::string &path, std::string_view bytes)
{
    onFile(path, [&] { writeSafely(path, bytes); });
}

namespace {

// False where something has the name; errno says why.
bool createExclusive(const std::string &path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    try {
        writeAndClose(fd, bytes);
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
    return true;
}

} // namespace

bool writeNewFile(const std::string &path, std::string_view bytes)
{
    bool made = false;
    onFile(path, [&] {
        made = createExclusive(path, bytes);
        if (!made && errno != EEXIST)
            throw InOutError::fromErrno(errno);
    });
    return made;
}

void replaceFile(const std::string &path, std::string_view bytes)
{
    onFile(path, [&] {
        // Where nothing has the name yet, as in a new folder, the file is made
        // under it at once: an exclusive create follows no link and opens no
        // pipe.
        if (createExclusive(path, bytes))
            return;
        if (errno != EEXIST)
            throw InOutError::fromErrno(errno);
        if (!renameNewFileOver(path, bytes, nullptr, {false}))
            throw InOutError::fromErrno(errno);
    });
}

#endif
