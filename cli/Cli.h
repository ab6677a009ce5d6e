#pragma once

#include <iosfwd>
#include <memory>

// The command-line tool: the desktop tool's logic for build scripts.
// Exit status: 0 done, 1 the tool's own error (its message on standard
// error), 2 a usage error, 3 an internal error (a fault of the tool).
int runCli(int argc, const char *const *argv, std::ostream &out, std::ostream &err);

// What a command leaves for the system to take back when the process ends.
// An import's units are tens of thousands of small pieces: freeing them one
// by one takes longer than writing what was found, while the system takes a
// process's memory back at once. main() turns this on; where the tool runs
// inside another program, as in the tests, the data is freed as usual.
namespace cli_process {
void leaveDataToExit();
void release(std::shared_ptr<const void> data);
// And the taking back itself, where the process leaves its data to its
// exit: it comes after the process has ended, not while the caller waits
// (deferTeardownPastExit). For a command that maps and touches megabytes.
void deferTeardown();
} // namespace cli_process

namespace cli_testing {
// Makes the next command raise an exception that is none of the tool's own,
// as a fault of the tool would; "" turns it off.
void failNextCommandWith(const char *what);
} // namespace cli_testing

namespace cli_exit {
inline constexpr int Done = 0;
inline constexpr int Failed = 1;
inline constexpr int Usage = 2;
inline constexpr int Internal = 3;
} // namespace cli_exit
