#pragma once

#include <string>
#include <string_view>

#ifndef _WIN32
#include <csignal>
#endif

// While one exists, a page of the mapped file that another program's
// truncation took away ends the process as a read error ends a command:
// "<file>: Read beyond end of file" on standard error, exit status 1.
// Without it the system would kill the process with SIGBUS. Only a fault at
// an address of a watched mapping, of a page beyond the file's end, is taken
// so: any other SIGBUS is a real fault and ends the process as it would have.
// Several may exist at once, on any thread (an import maps every unit it
// reads); the signal is the system's again once the last one is gone.
// Windows keeps a mapped file from shrinking, so there it does nothing.
class LostPageExit {
public:
    LostPageExit(std::string_view mapping, const std::string &file);
    ~LostPageExit();
    LostPageExit(const LostPageExit &) = delete;
    LostPageExit &operator=(const LostPageExit &) = delete;

    // False when so many mappings are watched already that this one is not:
    // its owner reads the file instead.
    bool watching() const { return m_slot >= 0; }

private:
    int m_slot = -1;
};
