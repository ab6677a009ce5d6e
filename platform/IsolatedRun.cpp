/*
 * Runs work in a forked child and brings its lines back through a pipe as length-prefixed records.
 * The parent reads to the end, reaps the child, and decides the outcome from its exit status and
 * the record stream. On Windows, and when the pipe or the fork cannot be made, work runs in the
 * calling process and a throw from it reaches the caller.
 */
#include "platform/IsolatedRun.h"

#ifdef _WIN32

IsolatedOutcome runIsolated(const std::function<std::vector<std::string>()> &work)
{
    return {true, work(), 0, 0};
}

#else

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The exit status of a child whose work threw or whose writes failed. The parent also reports it
// for a record stream that stops short.
constexpr int thrownStatus = 70;

bool writeAll(int fd, const char *data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes also counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Each line as its length in four bytes, then its bytes.
[[noreturn]] void runChild(int fd, const std::function<std::vector<std::string>()> &work)
{
    // A crash must end this process by its signal, whatever handlers the
    // tool (or a sanitizer) installed, so the parent can tell it apart.
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(s, SIG_DFL);
    std::vector<std::string> lines;
    try {
        lines = work();
    } catch (...) {
        ::_exit(thrownStatus);
    }
    for (const std::string &line : lines) {
        const auto size = static_cast<std::uint32_t>(line.size());
        // Little-endian: a 300-byte line is preceded by the bytes 44, 1, 0, 0.
        const char length[4] = {static_cast<char>(size), static_cast<char>(size >> 8),
                                static_cast<char>(size >> 16), static_cast<char>(size >> 24)};
        if (!writeAll(fd, length, 4) || !writeAll(fd, line.data(), line.size()))
            ::_exit(thrownStatus);
    }
    // No exit handlers or destructors of the tool's objects run here.
    ::_exit(0);
}

std::vector<std::string> linesOf(const std::string &bytes, bool &whole)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    whole = true;
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            whole = false;
            break;
        }
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
        };
        const std::size_t size = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        at += 4;
        if (bytes.size() - at < size) {
            whole = false;
            break;
        }
        lines.push_back(bytes.substr(at, size));
        at += size;
    }
    return lines;
}

} // namespace

IsolatedOutcome runIsolated(const std::function<std::vector<std::string>()> &work)
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {true, work(), 0, 0};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return {true, work(), 0, 0};
    }
    if (pid == 0) {
        ::close(ends[0]);
        runChild(ends[1], work);
    }
    ::close(ends[1]);
    std::string bytes;
    char buffer[65536];
    // Everything is read before waiting: a child with more output than the pipe holds would block
    // on write while the parent waited for it.
    for (;;) {
        const ssize_t got = ::read(ends[0], buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }
    ::close(ends[0]);
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);

    IsolatedOutcome outcome;
    if (waited != pid) {
        outcome.exitStatus = -1;
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    } else if (WEXITSTATUS(status) != 0) {
        outcome.exitStatus = WEXITSTATUS(status);
    } else {
        bool whole = false;
        // A clean exit whose stream stops inside a length or a line is reported unfinished with
        // status 70. The lines decoded before the break are kept.
        outcome.lines = linesOf(bytes, whole);
        outcome.finished = whole;
        if (!whole)
            outcome.exitStatus = thrownStatus;
    }
    return outcome;
}

#endif
