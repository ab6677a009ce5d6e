#include "platform/DeferredTeardown.h"

#ifdef LARK_DEFERS_TEARDOWN
#include "platform/RegularFile.h"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr std::size_t HelperStackSize = 16 * 1024;

// A system call made directly, its error returned: the helper runs with the
// process's memory and thread-local storage, where the C library's
// wrappers would write errno on a failure and bind themselves on first use.
long directCall(long number, long a = 0, long b = 0, long c = 0)
{
    long result = 0;
    asm volatile("syscall"
                 : "=a"(result)
                 : "a"(number), "D"(a), "S"(b), "d"(c)
                 : "rcx", "r11", "memory");
    return result;
}

const sched_param IdlePriority{};

// The helper, on a stack of its own, its signals all blocked from its start
// so that no handler of the process runs in it.
int holdTheMemory(void *process)
{
    // A caller that reads the process's output sees its end when the process
    // ends, not when the helper does.
    directCall(SYS_close_range, 0, ~0U, 0);
    directCall(SYS_prctl, PR_SET_PDEATHSIG, SIGKILL);
    if (directCall(SYS_getppid) != reinterpret_cast<std::intptr_t>(process))
        return 0; // the process ended before the helper was tied to it
    // Its end, the taking back of the memory, waits for an idle processor:
    // else it may hold the one on which the caller is woken.
    directCall(SYS_sched_setscheduler, 0, SCHED_IDLE, reinterpret_cast<long>(&IdlePriority));
    for (;;)
        directCall(SYS_pause);
}

// Valgrind ends a program that makes a process sharing its memory.
bool underValgrind()
{
    const char *preloaded = std::getenv("LD_PRELOAD");
    return preloaded != nullptr && std::strstr(preloaded, "/vgpreload_") != nullptr;
}

// A debugger takes the helper for a forked child, and leaving it takes the
// breakpoints out of the memory the two share.
bool traced()
{
    try {
        const std::string status = readRegularFile("/proc/self/status");
        const std::size_t tracer = status.find("\nTracerPid:");
        return tracer != std::string::npos &&
               std::strtol(status.c_str() + tracer + 11, nullptr, 10) != 0;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace
#endif

void deferTeardownPastExit()
{
#ifdef LARK_DEFERS_TEARDOWN
    // Without close_range the helper would keep the process's output open.
    if (underValgrind() || traced() || directCall(SYS_close_range, ~0U, ~0U, 0) != 0)
        return;
    void *stack = ::mmap(nullptr, HelperStackSize, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return;
    sigset_t all;
    sigset_t before;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    const pid_t helper =
        ::clone(holdTheMemory, static_cast<char *>(stack) + HelperStackSize, CLONE_VM | SIGCHLD,
                reinterpret_cast<void *>(static_cast<std::intptr_t>(::getpid())));
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (helper < 0)
        ::munmap(stack, HelperStackSize);
#endif
}
