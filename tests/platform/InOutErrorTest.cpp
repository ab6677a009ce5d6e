/*
 * Checks InOutError's messages. Errno values map by meaning onto a few messages, numbers without a
 * message of their own read as "I/O error N", and the tool's numbers 100 and 106 have their own
 * texts.
 */
#include "platform/InOutError.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(InOutError, MapsErrnoByMeaningNotByNumber)
{
    struct Case {
        int err;
        const char *message;
    };
    const Case cases[] = {
        {ENOENT, "File not found"},         {ENOTDIR, "Invalid filename"},
        {ENAMETOOLONG, "Invalid filename"}, {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},    {EACCES, "File access denied"},
        {EPERM, "File access denied"},      {EROFS, "File access denied"},
        {EISDIR, "File access denied"},     {ENOSPC, "Disk full"},
    };
    for (const Case &c : cases)
        EXPECT_STREQ(InOutError::fromErrno(c.err).what(), c.message) << c.err;

    // EIO is 5 on Linux, which must not read as the tool's number 5.
    EXPECT_EQ(std::string(InOutError::fromErrno(EIO).what()), "I/O error " + std::to_string(EIO));
}

TEST(InOutError, ToolNumbersHaveTheirMessages)
{
    EXPECT_STREQ(InOutError(100).what(), "Read beyond end of file");
    EXPECT_STREQ(InOutError(106).what(), "Invalid numeric input");
    // 32 has no text of its own, so it falls back to its number.
    EXPECT_STREQ(InOutError(32).what(), "I/O error 32");
}
