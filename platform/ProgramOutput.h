#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a program that the tool ran wrote and how it ended.
struct ProgramOutput {
    // As RunAndWait returns it: RunFailed when the program could not be
    // started or awaited, or was killed.
    std::uint32_t exitCode = 0;
    // Its standard output and standard error, interleaved as written.
    std::string output;
};

// Starts `program` with `arguments` in `folder`, its standard input empty and
// its standard output and error caught, and waits until it has ended. No
// shell and no search along PATH: a relative program path is taken from the
// tool's current folder, not from `folder`. The program inherits the tool's
// environment but no open file of the tool.
ProgramOutput runInFolder(const std::string &program, const std::vector<std::string> &arguments,
                          const std::string &folder);

// The same as a value, so that tests can put a fake in its place.
using FolderProgramRunner = std::function<ProgramOutput(const std::string &program,
                                                        const std::vector<std::string> &arguments,
                                                        const std::string &folder)>;
