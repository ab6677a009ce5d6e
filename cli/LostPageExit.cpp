#include "cli/LostPageExit.h"

#include "cli/Cli.h"
#include "platform/InOutError.h"

#ifndef _WIN32
#include <algorithm>
#include <string>
#include <unistd.h>

namespace {

// Written by the handler, which may only make system calls: made beforehand.
char lostPageMessage[64];
std::size_t lostPageMessageSize = 0;

extern "C" void exitOnLostPage(int)
{
    const ssize_t written = ::write(STDERR_FILENO, lostPageMessage, lostPageMessageSize);
    static_cast<void>(written);
    ::_exit(cli_exit::Failed);
}

} // namespace

LostPageExit::LostPageExit()
{
    const std::string message = InOutError::messageFor(InOutError::ReadBeyondEnd) + '\n';
    lostPageMessageSize = std::min(message.size(), sizeof lostPageMessage);
    std::copy_n(message.begin(), lostPageMessageSize, lostPageMessage);
    struct sigaction action {};
    action.sa_handler = exitOnLostPage;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, &m_previous);
}

LostPageExit::~LostPageExit()
{
    ::sigaction(SIGBUS, &m_previous, nullptr);
}
#else
LostPageExit::LostPageExit() = default;
LostPageExit::~LostPageExit() = default;
#endif
