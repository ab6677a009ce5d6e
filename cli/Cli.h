#pragma once

#include <iosfwd>

// The command-line tool: the desktop tool's logic for build scripts.
// Exit status: 0 done, 1 the tool's own error (its message on standard
// error), 2 a usage error, 3 an internal error (a fault of the tool).
int runCli(int argc, const char *const *argv, std::ostream &out, std::ostream &err);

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
