#include "cli/LostPageExit.h"

#include "cli/Cli.h"
#include "platform/InOutError.h"

#ifndef _WIN32
#include <unistd.h>

namespace {

// Read by the handler, which may only make system calls: made beforehand.
std::string lostPageMessage;
const char *mappingStart = nullptr;
std::size_t mappingSize = 0;

extern "C" void exitOnLostPage(int signal, siginfo_t *info, void *)
{
    const auto *address = static_cast<const char *>(info->si_addr);
    const bool inMapping = mappingStart != nullptr && address >= mappingStart &&
                           static_cast<std::size_t>(address - mappingStart) < mappingSize;
    if (info->si_code != BUS_ADRERR || !inMapping) {
        // Not ours: the fault ends the process as it would have.
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    const ssize_t written = ::write(STDERR_FILENO, lostPageMessage.data(), lostPageMessage.size());
    static_cast<void>(written);
    ::_exit(cli_exit::Failed);
}

} // namespace

LostPageExit::LostPageExit(std::string_view mapping, const std::string &file)
{
    lostPageMessage = file + ": " + InOutError::messageFor(InOutError::ReadBeyondEnd) + '\n';
    mappingStart = mapping.data();
    mappingSize = mapping.size();
    struct sigaction action {};
    action.sa_sigaction = exitOnLostPage;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &m_previous);
}

LostPageExit::~LostPageExit()
{
    ::sigaction(SIGBUS, &m_previous, nullptr);
    mappingStart = nullptr;
    mappingSize = 0;
}
#else
LostPageExit::LostPageExit(std::string_view, const std::string &) {}
LostPageExit::~LostPageExit() = default;
#endif
