#pragma once

#include "platform/RegularFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A regular file's content mapped into memory, for a reader that goes
// through a large file once: the pages come straight from the system's file
// cache, with no copy to make and no memory to clear first. The file is
// opened as openRegularFile opens it (a pipe, a device or a folder is
// refused). A file that cannot be mapped is read, as RegularFileContent reads
// it; so is every file on Windows.
//
// A file that another program truncates while it is mapped loses the pages
// past its new end, and touching one of them raises SIGBUS: a program that
// maps files others may change handles that signal.
class MappedFile {
public:
    explicit MappedFile(const std::string &path);
    ~MappedFile();
    MappedFile(const MappedFile &) = delete;
    MappedFile &operator=(const MappedFile &) = delete;

    std::string_view bytes() const { return m_bytes; }

private:
    std::string_view m_bytes;
    void *m_mapping = nullptr;
    std::optional<RegularFileContent> m_read; // where nothing is mapped
};
