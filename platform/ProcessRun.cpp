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

#include "platform/SpawnSetup.h"

#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>

extern char **environ;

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
