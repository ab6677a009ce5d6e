#include "platform/RegularFile.h"

#include "platform/FileDescriptors.h"
#include "platform/InOutError.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

#ifdef _WIN32
#define LARK_OPEN_FLAGS (LARK_NO_INHERIT | LARK_BINARY)
#else
#define LARK_OPEN_FLAGS (LARK_NO_INHERIT | O_NONBLOCK | O_NOCTTY)
#endif

namespace {

[[noreturn]] void failAndClose(int fd, int err)
{
    LARK_CLOSE(fd);
    throw InOutError::fromErrno(err);
}

} // namespace

namespace {

// The descriptor with the file's size at its opening. A pipe is opened
// without waiting; a descriptor that is read or written from is made to wait
// again, one only mapped needs not (a mapping heeds no O_NONBLOCK).
OpenedRegularFile openRegularFileAt(const std::string &path, int flags, bool truncate,
                                    bool blocking)
{
    const int fd = LARK_OPEN(path.c_str(), flags | LARK_OPEN_FLAGS, 0666);
    if (fd < 0) {
        // Only special files refuse an open with ENXIO: a pipe without a
        // reader opened for writing, a socket, a device without its unit.
        if (errno == ENXIO)
            throw InOutError(InOutError::FileAccessDenied);
        throw InOutError::fromErrno(errno);
    }
    LARK_STAT st;
    if (LARK_FSTAT(fd, &st) != 0)
        failAndClose(fd, errno);
    if ((st.st_mode & S_IFMT) != S_IFREG) {
        LARK_CLOSE(fd);
        throw InOutError(InOutError::FileAccessDenied);
    }
#ifndef _WIN32
    if (blocking) {
        const int status = ::fcntl(fd, F_GETFL);
        if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
            failAndClose(fd, errno);
    }
#else
    (void)blocking;
#endif
    if (truncate && LARK_TRUNCATE(fd) != 0)
        failAndClose(fd, errno);
    return {fd, truncate ? 0 : static_cast<std::size_t>(st.st_size)};
}

OpenedRegularFile openSized(const std::string &path, int flags, bool truncate, bool blocking)
{
    return onFile(path, [&] { return openRegularFileAt(path, flags, truncate, blocking); });
}

} // namespace

int openRegularFile(const std::string &path, int flags, bool truncate)
{
    return openSized(path, flags, truncate, true).fd;
}

OpenedRegularFile openRegularFileToMap(const std::string &path)
{
    return openSized(path, O_RDONLY, false, false);
}

std::string readRegularFile(const std::string &path)
{
    return std::string(RegularFileContent(path).bytes());
}

void RegularFileContent::Release::operator()(char *bytes) const
{
    std::free(bytes);
}

// A large file gets huge pages where the system gives them on request: the
// memory then costs a page fault every 2 MiB rather than every 4 KiB.
RegularFileContent::Bytes RegularFileContent::allocate(std::size_t size)
{
#ifdef __linux__
    constexpr std::size_t hugePage = std::size_t(2) << 20;
    if (size >= hugePage) {
        const std::size_t rounded = (size + hugePage - 1) / hugePage * hugePage;
        if (void *memory = std::aligned_alloc(hugePage, rounded)) {
            ::madvise(memory, rounded, MADV_HUGEPAGE);
            return Bytes(static_cast<char *>(memory));
        }
    }
#endif
    void *memory = std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
    return Bytes(static_cast<char *>(memory));
}

RegularFileContent::RegularFileContent(const std::string &path)
{
    const OpenedRegularFile opened = openSized(path, O_RDONLY, false, true);
    const int fd = opened.fd;
    // Room for the size it has now; a file that grows meanwhile is read on.
    std::size_t capacity = std::max<std::size_t>(opened.size, 1) + 1;
    m_data = allocate(capacity);
    for (;;) {
        if (m_size == capacity) {
            Bytes larger = allocate(capacity * 2);
            std::memcpy(larger.get(), m_data.get(), m_size);
            m_data = std::move(larger);
            capacity *= 2;
        }
        const std::size_t room = std::min<std::size_t>(capacity - m_size, 1u << 30);
        const auto n = LARK_READ(fd, m_data.get() + m_size, static_cast<unsigned>(room));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            onFile(path, [&] { failAndClose(fd, errno); });
        }
        m_size += static_cast<std::size_t>(n);
    }
    if (LARK_CLOSE(fd) != 0)
        throw InOutError::fromErrno(errno).aboutFile(path);
}
