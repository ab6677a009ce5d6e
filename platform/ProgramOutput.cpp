/*
 * Runs a program in a given folder without a shell, with an empty standard input, and collects its
 * standard output and error through one pipe before waiting for it to end. Each platform has its
 * own runInFolder: on Windows it uses CreateProcessA with an inheritable write handle, and
 * elsewhere posix_spawn with file actions from SpawnSetup, where Descriptor closes the pipe ends
 * on every return. Both read the pipe until every copy of its write side is closed, and only then
 * wait for the exit code. Any early return leaves exitCode at RunFailed.
 */
#include "platform/ProgramOutput.h"

#include "platform/ProcessRun.h"

#include <filesystem>
#include <system_error>

namespace {

// The child changes its folder before it starts the program, so a relative
// path has to be made absolute against the tool's own folder first.
std::string absoluteProgram(const std::string &program)
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::absolute(program, error);
    // If absolute() fails, the path is passed on as given.
    return error ? program : path.string();
}

} // namespace

#ifdef _WIN32

#include <windows.h>

ProgramOutput runInFolder(const std::string &program, const std::vector<std::string> &arguments,
                          const std::string &folder)
{
    // Only a successful wait that yields an exit code replaces RunFailed.
    ProgramOutput result{RunFailed, {}};
    const std::string path = absoluteProgram(program);
    // The program path and each argument are wrapped in double quotes and joined by spaces; the
    // path also goes separately as the first CreateProcessA argument.
    std::string commandLine = "\"" + path + "\"";
    for (const std::string &argument : arguments)
        commandLine += " \"" + argument + "\"";

    // Both pipe ends are created inheritable; the read end is then made private, so the child gets
    // only the write end.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return result;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    // The child reads from NUL, so it sees the end of its input at once.
    HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nul;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        NORMAL_PRIORITY_CLASS | CREATE_NO_WINDOW, nullptr,
                                        folder.c_str(), &startup, &process);
    // The parent's copy of the write end has to be closed here, or the reads below would never
    // reach an end after the child exits.
    CloseHandle(writeEnd);
    if (nul != INVALID_HANDLE_VALUE)
        CloseHandle(nul);
    if (!started) {
        CloseHandle(readEnd);
        return result;
    }
    CloseHandle(process.hThread);
    char buffer[4096];
    DWORD got = 0;
    // The loop ends when ReadFile fails or returns 0 bytes, which happens once every holder of the
    // write end has closed it.
    while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0)
        result.output.append(buffer, got);
    CloseHandle(readEnd);
    // The pipe is drained before the wait: a child that fills the pipe buffer blocks, and waiting
    // first would then never return.
    if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code))
            result.exitCode = code;
    }
    CloseHandle(process.hProcess);
    return result;
}

#else

#include "platform/SpawnSetup.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

// Owns one descriptor and closes it on destruction or reset(); copying is deleted so that no
// descriptor is closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

} // namespace

ProgramOutput runInFolder(const std::string &program, const std::vector<std::string> &arguments,
                          const std::string &folder)
{
    ProgramOutput result{RunFailed, {}};
    int ends[2];
    // O_CLOEXEC keeps both ends out of the child; it gets the write end only through the dup2
    // actions onto 1 and 2.
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return result;
    Descriptor readEnd(ends[0]);
    Descriptor writeEnd(ends[1]);

    SpawnSetup setup;
    const int output = writeEnd.get();
    // These actions run in the child in order: input from /dev/null, output and error onto the
    // pipe, then the change to folder.
    const bool prepared = setup.prepare([&](posix_spawn_file_actions_t *actions) {
        return posix_spawn_file_actions_addopen(actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
               posix_spawn_file_actions_adddup2(actions, output, 1) == 0 &&
               posix_spawn_file_actions_adddup2(actions, output, 2) == 0 &&
               posix_spawn_file_actions_addchdir_np(actions, folder.c_str()) == 0;
    });
    if (!prepared)
        return result;

    // Example: "bin/tool" run from /home/u becomes /home/u/bin/tool, so the chdir to folder does
    // not change which file runs.
    const std::string path = absoluteProgram(program);
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into words, which must stay alive until posix_spawn has returned.
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), setup.actions(), setup.attr(), argv.data(), environ) != 0)
        return result;
    // Only the child writes now: the read ends when it and its children have
    // closed their ends.
    writeEnd.reset();

    char buffer[4096];
    for (;;) {
        // EINTR retries the read; 0 bytes (all writers closed) or any other error ends it.
        const ssize_t got = ::read(readEnd.get(), buffer, sizeof buffer);
        if (got > 0)
            result.output.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            break;
    }

    int status = 0;
    pid_t waited;
    // waitpid is retried on EINTR; a child killed by a signal does not pass WIFEXITED and keeps
    // RunFailed.
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited == pid && WIFEXITED(status))
        result.exitCode = static_cast<std::uint32_t>(WEXITSTATUS(status));
    return result;
}

#endif
