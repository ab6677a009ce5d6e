#include "cli/LostPageExit.h"

#include "cli/Cli.h"
#include "platform/InOutError.h"

#ifndef _WIN32
#include <array>
#include <atomic>
#include <mutex>
#include <unistd.h>

namespace {

// The watched mappings. The handler may only make system calls and read
// memory, so each slot's message is made before its start is published, and
// the handler reads the slots without a lock. The table is all zeros until
// used: it costs a process that maps nothing no work at its start or end.
struct Watched {
    std::atomic<const char *> start{nullptr};
    std::atomic<std::size_t> size{0};
    // Owned (new[]), guarded by the lock; kept until the slot is taken again,
    // as a handler on another thread may still be writing it.
    char *message = nullptr;
    std::size_t messageSize = 0;
    bool taken = false; // guarded by the lock
};
constexpr std::size_t MaxWatched = 1024;
constinit std::array<Watched, MaxWatched> watched{};
std::mutex watchLock; // taking and freeing slots, installing the handler
std::size_t watchers = 0;
struct sigaction previous {};

extern "C" void exitOnLostPage(int signal, siginfo_t *info, void *)
{
    const auto *address = static_cast<const char *>(info->si_addr);
    if (info->si_code == BUS_ADRERR)
        for (const Watched &w : watched) {
            const char *start = w.start.load(std::memory_order_acquire);
            if (start != nullptr && address >= start &&
                static_cast<std::size_t>(address - start) < w.size.load()) {
                const ssize_t written = ::write(STDERR_FILENO, w.message, w.messageSize);
                static_cast<void>(written);
                ::_exit(cli_exit::Failed);
            }
        }
    // Not ours: the fault ends the process as it would have.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

} // namespace

LostPageExit::LostPageExit(std::string_view mapping, const std::string &file)
{
    const std::lock_guard lock(watchLock);
    for (std::size_t i = 0; i < MaxWatched; ++i)
        if (!watched[i].taken) {
            m_slot = static_cast<int>(i);
            break;
        }
    if (m_slot < 0)
        return;
    const std::string message =
        file + ": " + InOutError::messageFor(InOutError::ReadBeyondEnd) + '\n';
    Watched &w = watched[static_cast<std::size_t>(m_slot)];
    delete[] w.message;
    w.message = new char[message.size()];
    message.copy(w.message, message.size());
    w.messageSize = message.size();
    w.taken = true;
    w.size.store(mapping.size());
    w.start.store(mapping.data(), std::memory_order_release);
    if (watchers++ == 0) {
        struct sigaction action {};
        action.sa_sigaction = exitOnLostPage;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGBUS, &action, &previous);
    }
}

LostPageExit::~LostPageExit()
{
    if (m_slot < 0)
        return;
    const std::lock_guard lock(watchLock);
    Watched &w = watched[static_cast<std::size_t>(m_slot)];
    w.start.store(nullptr, std::memory_order_release);
    w.size.store(0);
    w.taken = false;
    if (--watchers == 0)
        ::sigaction(SIGBUS, &previous, nullptr);
}
#else
LostPageExit::LostPageExit(std::string_view, const std::string &) : m_slot(0) {}
LostPageExit::~LostPageExit() = default;
#endif
