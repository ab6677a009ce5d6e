#pragma once

#include <cstdint>
#include <limits>
#include <string>

// What RunAndWait returns when the program could not be started, could not be
// awaited or was killed: never 0, and outside the range of POSIX exit codes.
inline constexpr std::uint32_t RunFailed = std::numeric_limits<std::uint32_t>::max();

// Starts `program` with the option "-x" and `projectFile`, waits until it has
// ended and returns its exit code.
//
// The program path is used as given: no shell, no search along PATH, no
// extension added, a name without a folder is taken from the current folder.
// The program inherits the tool's environment, current folder and standard
// streams, but no other open file of the tool. On POSIX the two words arrive
// as two arguments; on Windows the command line is " -x " followed by the
// project file, unquoted.
std::uint32_t RunAndWait(const std::string &program, const std::string &projectFile);
