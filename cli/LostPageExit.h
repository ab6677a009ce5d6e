#pragma once

#ifndef _WIN32
#include <csignal>
#endif

// While one exists, a page of a mapped file that another program's
// truncation took away ends the process as a read error ends a command:
// "Read beyond end of file" on standard error, exit status 1. Without it the
// system would kill the process with SIGBUS. Windows keeps a mapped file
// from shrinking, so there it does nothing.
class LostPageExit {
public:
    LostPageExit();
    ~LostPageExit();
    LostPageExit(const LostPageExit &) = delete;
    LostPageExit &operator=(const LostPageExit &) = delete;

private:
#ifndef _WIN32
    struct sigaction m_previous {};
#endif
};
