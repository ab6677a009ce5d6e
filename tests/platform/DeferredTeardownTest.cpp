/*
 * Forks a process that calls deferTeardownPastExit and checks what that call leaves behind. It
 * should start one helper child that shares the process's memory, does not keep its report pipe
 * open, runs at idle priority, and ends by SIGKILL with the process. Under Valgrind's preload
 * library or a tracer, no helper should appear. startDeferring sequences everything through three
 * pipes: go starts the call, report carries the process's findings, and hold keeps it alive until
 * the test closes release. The fixture makes the test a subreaper so it can wait for the helper.
 */
#include "platform/DeferredTeardown.h"

#include <gtest/gtest.h>

#ifdef __linux__
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Bounds each wait for a report, a condition or an end, so a failure costs at most this long
// instead of hanging.
constexpr auto Patience = std::chrono::seconds(20);

// A helper whose process ends becomes the test's child, so that the test
// can wait for it.
class AdoptingOrphans {
public:
    // Orphaned descendants are reparented to this process rather than init, so waitpid can reap
    // the helper. The destructor turns this off for later tests.
    AdoptingOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1UL, 0UL, 0UL, 0UL); }
    ~AdoptingOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 0UL, 0UL, 0UL, 0UL); }
    AdoptingOrphans(const AdoptingOrphans &) = delete;
    AdoptingOrphans &operator=(const AdoptingOrphans &) = delete;
};

// Written by the process after the call: a helper that shares its memory
// sees it, a copy made at the call would not.
char g_writtenAfter[32] = "before";

// A process that defers its teardown, says what it then has, and ends with
// status 7 once `release` is closed.
struct Deferring {
    pid_t process = -1;
    // From /proc, in the order listed there.
    std::vector<pid_t> children; // as the process listed them after the call
    // Address of g_writtenAfter in the process, read back from the helper's memory at the same
    // address.
    std::uintptr_t writtenAfter = 0;
    // Write end of the hold pipe: closing it makes the process's last read return 0, and it exits
    // with 7.
    int release = -1;
    bool reported = false; // its report ended while it still ran
};

// The whole report, or what came before Patience ran out.
std::string readUntilEnd(int fd, bool &ended)
{
    std::string text;
    // The deadline is set once, so every poll shares one Patience.
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{fd, POLLIN, 0};
        // The left check keeps a negative timeout, which would make poll wait forever, from
        // reaching poll. A timeout or a poll failure both count as not ended.
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            ended = false;
            return text;
        }
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A read of 0 means every write end is closed, which is the only case counted as ended.
        if (got <= 0) {
            ended = got == 0;
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

enum class Under { Nothing, Valgrind, Debugger };

// Returns a Deferring with process -1 when a pipe cannot be made or the process cannot be traced.
Deferring startDeferring(Under under = Under::Nothing)
{
    int report[2];
    int hold[2];
    int go[2];
    if (::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(hold, O_CLOEXEC) != 0 ||
        ::pipe2(go, O_CLOEXEC) != 0)
        return {};
    const pid_t process = ::fork();
    if (process == 0) {
        ::close(report[0]);
        ::close(hold[1]);
        ::close(go[1]);
        // The process sets this in its own environment; the test below expects no helper when it
        // names Valgrind's preload library.
        if (under == Under::Valgrind)
            ::setenv("LD_PRELOAD", "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so", 1);
        char byte = 0;
        // Blocks until the test closes go, which happens only after any PTRACE_SEIZE, so the call
        // never runs untraced.
        static_cast<void>(::read(go[0], &byte, 1));
        deferTeardownPastExit();
        std::strcpy(g_writtenAfter, "after the call");
        // Lists the direct children of the main thread, whose id is the pid, as one
        // space-separated line.
        std::ifstream listed("/proc/self/task/" + std::to_string(::getpid()) + "/children");
        std::string children;
        std::getline(listed, children);
        // Report format: the address, then each child's pid.
        const std::string said =
            std::to_string(reinterpret_cast<std::uintptr_t>(g_writtenAfter)) + " " + children;
        static_cast<void>(::write(report[1], said.data(), said.size()));
        ::close(report[1]);
        // Returns once release is closed or the test dies; _exit then skips atexit handlers.
        static_cast<void>(::read(hold[0], &byte, 1));
        ::_exit(7);
    }
    ::close(report[1]);
    ::close(hold[0]);
    ::close(go[0]);
    // PTRACE_SEIZE attaches without stopping the process. If the system refuses, the process is
    // killed and reaped so no child is left behind.
    if (under == Under::Debugger && ::ptrace(PTRACE_SEIZE, process, nullptr, nullptr) != 0) {
        ::kill(process, SIGKILL);
        ::waitpid(process, nullptr, 0);
        return {};
    }
    ::close(go[1]);
    Deferring d;
    d.process = process;
    d.release = hold[1];
    std::istringstream said(readUntilEnd(report[0], d.reported));
    ::close(report[0]);
    said >> d.writtenAfter;
    for (pid_t child = 0; said >> child;)
        d.children.push_back(child);
    return d;
}

// Whether the condition came true within Patience.
template <class Condition> bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// How the process ended, or nothing where it did not within Patience.
std::optional<int> endOf(pid_t pid)
{
    int status = 0;
    // WNOHANG keeps each try from blocking; the status is returned only once the process is
    // reaped.
    if (eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }))
        return status;
    return std::nullopt;
}

std::string memoryOf(pid_t pid, std::uintptr_t address, std::size_t size)
{
    std::ifstream memory("/proc/" + std::to_string(pid) + "/mem", std::ios::binary);
    memory.seekg(static_cast<std::streamoff>(address));
    std::string bytes(size, '\0');
    memory.read(bytes.data(), static_cast<std::streamsize>(size));
    // An empty string where the seek or the read fails, for example once the process is gone.
    return memory ? bytes : std::string();
}

class DeferredTeardown : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!CanDeferTeardown)
            GTEST_SKIP() << "this build does not defer the teardown";
    }
    // Built with the fixture, so the subreaper setting covers the whole test.
    AdoptingOrphans m_adopting;
};

TEST_F(DeferredTeardown, AHelperSharesTheMemoryAndNothingElseThenEndsWithTheProcess)
{
    Deferring d = startDeferring();
    ASSERT_GT(d.process, 0);
    // The report ends while the process still runs: the helper does not
    // hold the pipe's end the process had.
    EXPECT_TRUE(d.reported);
    ASSERT_EQ(d.children.size(), 1u);
    const pid_t helper = d.children.front();
    const std::string written = "after the call";
    EXPECT_EQ(memoryOf(helper, d.writtenAfter, written.size()), written);
    // Polled, since the helper may change its scheduling only after the process has reported.
    EXPECT_TRUE(eventually([helper] { return ::sched_getscheduler(helper) == SCHED_IDLE; }))
        << "the helper's end does not wait for an idle processor";

    ::close(d.release);
    const std::optional<int> process = endOf(d.process);
    ASSERT_TRUE(process.has_value());
    EXPECT_TRUE(WIFEXITED(*process) && WEXITSTATUS(*process) == 7);
    const std::optional<int> helperEnd = endOf(helper);
    ASSERT_TRUE(helperEnd.has_value()) << "the helper outlived the process";
    // The helper must be ended by SIGKILL, not exit on its own.
    EXPECT_TRUE(WIFSIGNALED(*helperEnd) && WTERMSIG(*helperEnd) == SIGKILL);
}

TEST_F(DeferredTeardown, AProcessKilledTakesItsHelperWithIt)
{
    Deferring d = startDeferring();
    ASSERT_GT(d.process, 0);
    ASSERT_EQ(d.children.size(), 1u);
    ::kill(d.process, SIGKILL);
    const std::optional<int> process = endOf(d.process);
    ASSERT_TRUE(process.has_value());
    EXPECT_TRUE(WIFSIGNALED(*process) && WTERMSIG(*process) == SIGKILL);
    EXPECT_TRUE(endOf(d.children.front()).has_value()) << "the helper outlived the process";
    ::close(d.release);
}

TEST_F(DeferredTeardown, NoHelperUnderValgrindOrADebugger)
{
    for (const Under under : {Under::Valgrind, Under::Debugger}) {
        Deferring d = startDeferring(under);
        // A process of -1 here means PTRACE_SEIZE was refused.
        if (under == Under::Debugger && d.process <= 0)
            GTEST_SKIP() << "the system lets the test trace no process";
        ASSERT_GT(d.process, 0);
        EXPECT_TRUE(d.children.empty()) << (under == Under::Valgrind ? "Valgrind" : "debugger");
        ::close(d.release);
        const std::optional<int> process = endOf(d.process);
        ASSERT_TRUE(process.has_value());
        EXPECT_TRUE(WIFEXITED(*process) && WEXITSTATUS(*process) == 7);
    }
}

} // namespace
#endif
