#include "platform/ProcessRun.h"

#ifdef _WIN32

#include <windows.h>

std::uint32_t RunAndWait(const std::string &program, const std::string &projectFile)
{
    // The compiler parses its own command line; the name stays unquoted.
    std::string commandLine = " -x " + projectFile;
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        NORMAL_PRIORITY_CLASS, nullptr, nullptr, &startup, &process))
        return RunFailed;
    CloseHandle(process.hThread);

    std::uint32_t result = RunFailed;
    if (WaitForSingleObject(process.hProcess, INFINITE) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code))
            result = code;
    }
    CloseHandle(process.hProcess);
    return result;
}

#else

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Owns the spawn attributes and file actions so that every path releases them.
class SpawnSetup {
public:
    SpawnSetup()
    {
        m_attrOk = posix_spawnattr_init(&m_attr) == 0;
        m_actionsOk = posix_spawn_file_actions_init(&m_actions) == 0;
    }
    ~SpawnSetup()
    {
        if (m_actionsOk)
            posix_spawn_file_actions_destroy(&m_actions);
        if (m_attrOk)
            posix_spawnattr_destroy(&m_attr);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;

    bool prepare()
    {
        if (!m_attrOk || !m_actionsOk)
            return false;
        // A started program begins with the default signal state, whatever
        // the tool itself blocks or ignores.
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        if (posix_spawnattr_setsigmask(&m_attr, &none) != 0 ||
            posix_spawnattr_setsigdefault(&m_attr, &all) != 0 ||
            posix_spawnattr_setflags(&m_attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) != 0)
            return false;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
        // The tool's own files are opened close-on-exec; closing everything
        // above the standard streams also keeps out descriptors that a
        // library opened without that flag. Elsewhere close-on-exec alone
        // has to do.
        if (posix_spawn_file_actions_addclosefrom_np(&m_actions, 3) != 0)
            return false;
#endif
        return true;
    }

    const posix_spawnattr_t *attr() const
    {
        return &m_attr;
    }
    const posix_spawn_file_actions_t *actions() const
    {
        return &m_actions;
    }

private:
    posix_spawnattr_t m_attr;
    posix_spawn_file_actions_t m_actions;
    bool m_attrOk = false;
    bool m_actionsOk = false;
};

} // namespace

std::uint32_t RunAndWait(const std::string &program, const std::string &projectFile)
{
    SpawnSetup setup;
    if (!setup.prepare())
        return RunFailed;

    std::string arg0 = program;
    std::string option = "-x";
    std::string file = projectFile;
    char *argv[] = {arg0.data(), option.data(), file.data(), nullptr};

    // posix_spawn, not posix_spawnp: the path is never looked up along PATH,
    // and a bare name resolves against the current folder. glibc reports a
    // failed exec here as well, so a child that never ran leaves no process.
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), setup.actions(), setup.attr(), argv, environ) != 0)
        return RunFailed;

    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return RunFailed;
    if (!WIFEXITED(status))
        return RunFailed;
    return static_cast<std::uint32_t>(WEXITSTATUS(status));
}

#endif
