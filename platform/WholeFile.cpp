#include "platform/WholeFile.h"

#include "platform/FileDescriptors.h"
#include "platform/InOutError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openChecked(const std::string &path, const char *mode)
{
    errno = 0;
    FilePtr file(std::fopen(path.c_str(), mode));
    if (!file)
        throw InOutError::fromErrno(errno);
    return file;
}

// A checked close: a write the buffer still held may fail only here.
void closeChecked(FilePtr &file)
{
    errno = 0;
    if (std::fclose(file.release()) != 0)
        throw InOutError::fromErrno(errno != 0 ? errno : EIO);
}

} // namespace

std::string readWholeFile(const std::string &path)
{
    FilePtr file = openChecked(path, "rb");
    std::string bytes;
    // One allocation for the whole file where its size is known.
    if (std::fseek(file.get(), 0, SEEK_END) == 0) {
        if (const long size = std::ftell(file.get()); size > 0)
            bytes.reserve(static_cast<std::size_t>(size));
        std::rewind(file.get());
    }
    char buffer[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        if (got < sizeof buffer) {
            if (std::ferror(file.get()))
                throw InOutError::fromErrno(errno != 0 ? errno : EIO);
            break;
        }
    }
    closeChecked(file);
    return bytes;
}

void writeWholeFile(const std::string &path, std::string_view bytes)
{
    // Straight to the descriptor: a site of thousands of small pages pays
    // for no stream buffer of its own per file.
    const int fd =
        LARK_OPEN(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | LARK_NO_INHERIT | LARK_BINARY, 0666);
    if (fd < 0)
        throw InOutError::fromErrno(errno);
    while (!bytes.empty()) {
        const auto n = LARK_WRITE(
            fd, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            LARK_CLOSE(fd);
            throw InOutError::fromErrno(err);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    if (LARK_CLOSE(fd) != 0)
        throw InOutError::fromErrno(errno);
}
