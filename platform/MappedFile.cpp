#include "platform/MappedFile.h"

#include "platform/FileDescriptors.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

MappedFile::MappedFile(const std::string &path)
{
#ifndef _WIN32
    const auto [fd, size] = openRegularFileToMap(path);
    // A file that tells no size (as those the system makes up on reading do)
    // is read; so is one on a file system that maps no files.
    void *mapping = MAP_FAILED;
    if (size != 0) {
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        // All pages at once: one call instead of a page fault every few pages.
        flags |= MAP_POPULATE;
#endif
        mapping = ::mmap(nullptr, size, PROT_READ, flags, fd, 0);
    }
    // The mapping keeps the file's pages; the descriptor is no longer needed.
    LARK_CLOSE(fd);
    if (mapping != MAP_FAILED) {
        m_mapping = mapping;
        m_bytes = std::string_view(static_cast<const char *>(mapping), size);
        return;
    }
#endif
    m_read.emplace(path);
    m_bytes = m_read->bytes();
}

MappedFile::~MappedFile()
{
#ifndef _WIN32
    if (m_mapping)
        ::munmap(m_mapping, m_bytes.size());
#endif
}
