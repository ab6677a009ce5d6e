#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// Opens a file for the tool's readers and writers, which take regular files
// only: a pipe, a device or a folder is refused with "File access denied". A
// pipe is opened without waiting for its other end, since an open that waits
// for a writer that never comes would hang the tool, and a device like
// /dev/zero would never end. flags are those of open(2); with truncate the
// file is emptied once it is known to be a regular file. The descriptor is
// closed on exec, so a program the tool starts inherits none of its files.
// Failures raise InOutError.
int openRegularFile(const std::string &path, int flags, bool truncate = false);

// A regular file opened for reading by the rules above, to be mapped: its
// descriptor is left as it was opened, without waiting, which a mapping does
// not heed. With the file's size at the opening.
struct OpenedRegularFile {
    int fd;
    std::size_t size;
};
OpenedRegularFile openRegularFileToMap(const std::string &path);

// The whole content of a regular file, by the rules above.
std::string readRegularFile(const std::string &path);

// The whole content of a regular file, by the rules above, for a reader that
// only looks at it. The memory is filled by the reads alone: for a large file
// that takes half the time of a string cleared before it is read into.
class RegularFileContent {
public:
    explicit RegularFileContent(const std::string &path);

    std::string_view bytes() const { return {m_data.get(), m_size}; }

private:
    struct Release {
        void operator()(char *bytes) const;
    };
    using Bytes = std::unique_ptr<char[], Release>;
    static Bytes allocate(std::size_t size);

    Bytes m_data;
    std::size_t m_size = 0;
};
