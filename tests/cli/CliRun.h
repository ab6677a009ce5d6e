/*
 * Runs the command-line tool in the same process. The program name is put in front as argv[0],
 * both output streams are captured, and the status and both texts are returned.
 */
#pragma once

#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <vector>

// One run of the command-line tool, with what it printed.
struct CliResult {
    int status;
    std::string out;
    std::string err;
};

inline CliResult runCliWith(std::vector<std::string> args)
{
    args.insert(args.begin(), "larkspindle-cli");
    std::vector<const char *> argv;
    for (const std::string &a : args)
        argv.push_back(a.c_str());
    std::ostringstream out, err;
    const int status = runCli(static_cast<int>(argv.size()), argv.data(), out, err);
    return {status, out.str(), err.str()};
}
