/*
 * Reads and writes text files through stdio streams opened on descriptors from openRegularFile, so
 * only regular files are used. The reader hands out bytes one at a time, treats Ctrl+Z as the end
 * of the text, and ends a line at CR, consuming a directly following LF. The writer gathers bytes
 * in m_pending and passes them to fwrite in pieces of at least 64 KiB; close() writes the rest,
 * flushes and reports failures, while a destructor reached without close() writes what is pending
 * silently.
 */
#include "platform/TextFile.h"

#include "platform/FileDescriptors.h"
#include "platform/InOutError.h"
#include "platform/RegularFile.h"

#include <cerrno>
#include <utility>

namespace {

constexpr int CtrlZ = 26;

// Set by textfile_testing::failNextWriteWith and consumed by the next non-empty write.
int g_injectedWriteError = 0;

std::FILE *openStream(const std::string &path, int flags, const char *mode, bool truncate = false)
{
    const int fd = openRegularFile(path, flags, truncate);
    std::FILE *file = LARK_FDOPEN(fd, mode);
    // Without a stream nothing would own fd, so it is closed here.
    if (!file) {
        int err = errno;
        LARK_CLOSE(fd);
        throw InOutError::fromErrno(err).aboutFile(path);
    }
    return file;
}

void closeStream(std::FILE *&file)
{
    // The pointer is cleared before fclose, so that after a throw no destructor closes the stream
    // a second time.
    std::FILE *f = file;
    file = nullptr;
    if (std::fclose(f) != 0)
        throw InOutError::fromErrno(errno);
}

} // namespace

namespace textfile_testing {
void failNextWriteWith(int err)
{
    g_injectedWriteError = err;
}
} // namespace textfile_testing

TextFileReader::TextFileReader(const std::string &path) : m_file(openStream(path, O_RDONLY, "rb"))
{
}

TextFileReader::~TextFileReader()
{
    if (m_file)
        std::fclose(m_file);
}

int TextFileReader::next()
{
    if (!m_file)
        return EOF;
    // errno is cleared so that a read error without an errno is reported as EIO.
    errno = 0;
    int c = std::getc(m_file);
    if (c == EOF && std::ferror(m_file))
        throw InOutError::fromErrno(errno ? errno : EIO);
    return c;
}

int TextFileReader::peek()
{
    // Peeking goes through next(), so a read error is raised here too.
    int c = next();
    if (c != EOF)
        std::ungetc(c, m_file);
    return c;
}

bool TextFileReader::eof()
{
    int c = peek();
    return c == EOF || c == CtrlZ;
}

// Bytes past keep are read and dropped: with keep 3, "abcdef\r\n" gives "abc", and the next read
// starts after the LF.
std::string TextFileReader::readLine(std::size_t keep)
{
    std::string line;
    for (;;) {
        int c = next();
        if (c == EOF)
            return line;
        if (c == CtrlZ) {
            // Ctrl+Z stays put, so every later read is at the end too.
            std::ungetc(c, m_file);
            return line;
        }
        // CR ends the line; an LF right after it is consumed as part of the same line end.
        if (c == '\r') {
            int after = next();
            if (after != '\n' && after != EOF)
                std::ungetc(after, m_file);
            return line;
        }
        if (line.size() < keep)
            line.push_back(static_cast<char>(c));
    }
}

void TextFileReader::close()
{
    if (m_file)
        closeStream(m_file);
}

// Create empties the file once it is known to be regular; Append writes at the end through
// O_APPEND.
TextFileWriter::TextFileWriter(const std::string &path, Mode mode)
    : m_path(path), m_file(mode == Mode::Create ? openStream(path, O_WRONLY | O_CREAT, "wb", true)
                                                : openStream(path, O_WRONLY | O_APPEND, "ab"))
{
}

TextFileWriter::~TextFileWriter()
{
    if (!m_file)
        return;
    // Left by an exception: what was written before it stays in the file.
    std::fwrite(m_pending.data(), 1, m_pending.size(), m_file);
    std::fclose(m_file);
}

void TextFileWriter::write(std::string_view bytes)
{
    constexpr std::size_t pendingLimit = 64 * 1024;
    if (bytes.empty())
        return;
    // exchange resets the injected error, so it fires only once.
    if (const int err = std::exchange(g_injectedWriteError, 0))
        throw InOutError::fromErrno(err).aboutFile(m_path);
    m_pending.append(bytes);
    // Example: small writes accumulate until they reach 65536 bytes, then all of them go to fwrite
    // at once.
    if (m_pending.size() >= pendingLimit)
        writePending();
}

void TextFileWriter::writePending()
{
    const std::size_t size = m_pending.size();
    const bool written = std::fwrite(m_pending.data(), 1, size, m_file) == size;
    const int err = errno;
    // A piece that failed is not tried again.
    m_pending.clear();
    if (!written)
        throw InOutError::fromErrno(err ? err : EIO).aboutFile(m_path);
}

void TextFileWriter::writeLine(std::string_view line)
{
    write(line);
    write("\r\n");
}

void TextFileWriter::close()
{
    if (!m_file)
        return;
    // On a failure the stream is closed and m_file is cleared, so the destructor does nothing
    // further.
    try {
        writePending();
    } catch (...) {
        std::fclose(m_file);
        m_file = nullptr;
        throw;
    }
    if (std::fflush(m_file) != 0) {
        int err = errno;
        std::fclose(m_file);
        m_file = nullptr;
        throw InOutError::fromErrno(err).aboutFile(m_path);
    }
    onFile(m_path, [&] { closeStream(m_file); });
}
