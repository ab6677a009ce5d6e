#pragma once

#include "support/ErrorOf.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// A named pipe in the folder with no process at either end: an open that
// waits for the other end waits forever.
inline std::string makePipe(const TempDir &dir, const std::string &name)
{
    const std::string path = dir.file(name);
    if (::mkfifo(path.c_str(), 0666) != 0)
        throw std::runtime_error("cannot make a pipe");
    return path;
}

// The paths that name no regular file: a pipe without writer or reader, an
// endless device, an empty device and a folder.
inline std::vector<std::string> pipesAndDevices(const TempDir &dir)
{
    return {makePipe(dir, "pipe"), "/dev/zero", "/dev/null", dir.path()};
}

// Runs the action and returns the message of the Error it raises, or
// "no error". An action that still waits after a few seconds fails the test;
// the pipe is then opened at both ends, which lets the waiting open go on, so
// the test fails instead of hanging.
template <typename Error>
std::string errorWithoutWaiting(const std::string &pipe, const std::function<void()> &action)
{
    auto outcome = std::async(std::launch::async, [&] { return errorOf<Error>(action); });
    if (outcome.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        ADD_FAILURE() << "still waiting on " << pipe;
        const int fd = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
        outcome.wait();
        if (fd >= 0)
            ::close(fd);
    }
    return outcome.get();
}
