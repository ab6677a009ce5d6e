/*
 * Checks that runIsolated runs the work in a child process and hands back its lines. Bytes come
 * back unchanged, a signal or an exception ends only the child, and what the work writes never
 * reaches the caller's memory.
 */
#include "platform/IsolatedRun.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace {

using Lines = std::vector<std::string>;

TEST(IsolatedRun, GivesBackWhatTheWorkReturnedByteForByte)
{
    // An empty line, an embedded NUL, 0xff and a 100000-byte line show that lengths, not text
    // ends, bound each line.
    const Lines lines{"first", "", std::string("nul\0and \xff", 9), std::string(100000, 'x')};
    const IsolatedOutcome outcome = runIsolated([&] { return lines; });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.lines, lines);
}

TEST(IsolatedRun, ACrashEndsTheChildOnly)
{
    const IsolatedOutcome crashed = runIsolated([]() -> Lines {
        std::raise(SIGFPE);
        return {"never"};
    });
    EXPECT_FALSE(crashed.finished);
    EXPECT_EQ(crashed.signal, SIGFPE);

    const IsolatedOutcome threw =
        runIsolated([]() -> Lines { throw std::runtime_error("thrown in the child"); });
    EXPECT_FALSE(threw.finished);
    EXPECT_EQ(threw.signal, 0);
    // An exception escaping the work ends the child with status 70 rather than a signal.
    EXPECT_EQ(threw.exitStatus, 70);
}

TEST(IsolatedRun, WhatTheWorkChangesStaysInTheChild)
{
    int touched = 0;
    EXPECT_TRUE(runIsolated([&] {
                    touched = 1;
                    return Lines{};
                }).finished);
    EXPECT_EQ(touched, 0);
}

} // namespace
