#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Reads 8-bit text lines by the tool's rules: a line ends at CR, a LF right
// after the CR is skipped, a lone LF is an ordinary character, an
// unterminated last line is still a line, Ctrl+Z (26) ends the file, and
// reading past the end yields empty lines. Only a regular file is read.
// Every failure raises InOutError.
class TextFileReader {
public:
    explicit TextFileReader(const std::string &path);
    ~TextFileReader();
    TextFileReader(const TextFileReader &) = delete;
    TextFileReader &operator=(const TextFileReader &) = delete;

    // True at the physical end or at a Ctrl+Z.
    bool eof();
    // The line, of which only the first keep characters are held: the rest
    // is read past, so a huge line costs no memory.
    std::string readLine(std::size_t keep = std::string::npos);
    // Checked close; the destructor closes quietly when a failure came first.
    void close();

private:
    int peek();
    int next();

    std::FILE *m_file = nullptr;
};

// Writes lines ended by CR LF to a regular file. Create empties or creates
// the file; Append requires that it exists, as the writers that follow the
// first one expect.
class TextFileWriter {
public:
    enum class Mode { Create, Append };

    TextFileWriter(const std::string &path, Mode mode);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter &) = delete;
    TextFileWriter &operator=(const TextFileWriter &) = delete;

    void writeLine(std::string_view line);
    void write(std::string_view bytes);
    void close();

private:
    void writePending();

    std::string m_path; // for the errors of its writes
    std::FILE *m_file = nullptr;
    // Lines are gathered here and handed on in large pieces: a generated
    // file is written in many short lines.
    std::string m_pending;
};

namespace textfile_testing {
// Makes the next write of a TextFileWriter fail with the given errno (0 turns
// the fault off): only regular files are written, so a full device cannot
// show a failed write.
void failNextWriteWith(int err);
} // namespace textfile_testing
