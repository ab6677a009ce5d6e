#pragma once

#include <functional>
#include <string>
#include <vector>

// What became of work run in a process of its own.
struct IsolatedOutcome {
    bool finished = false; // work returned, and lines hold what it returned
    std::vector<std::string> lines;
    int signal = 0;     // the signal that ended the process, else 0
    int exitStatus = 0; // the status it ended with instead of returning
};

// Runs work in a child process, so that a library that crashes or corrupts
// memory on a damaged file ends that process and not the tool. work must not
// throw (a throw ends the child with status 70) and should only look, since
// what it changes stays in the child. Where processes cannot be forked,
// work runs in the tool's own process.
IsolatedOutcome runIsolated(const std::function<std::vector<std::string>()> &work);
