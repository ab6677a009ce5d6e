#pragma once

#include "topics/SourcePosition.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Turns byte offsets of a text into lines and columns. A line ends at LF,
// CR LF or CR; the offset just past the last byte is the end of the text.
// The reader passes every byte of the text once, in order, and tells the
// index about the line ends it passes, so the text is not read a second time
// for them; an offset can be asked about once it has been passed, until
// the index is told to forget it.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) : m_text(text) { m_lineStarts.push_back(0); }

    // The byte at offset, a CR or an LF, has been passed.
    void passLineEnd(std::size_t offset)
    {
        if (m_text[offset] == '\n' || offset + 1 == m_text.size() || m_text[offset + 1] != '\n')
            m_lineStarts.push_back(offset + 1);
    }
    // The bytes from from up to to have been passed, whatever they are.
    void passBytes(std::size_t from, std::size_t to);

    // No offset before this one will be asked about again: the index lets
    // go of the lines before its line, so that it holds those of one topic
    // rather than those of the whole text.
    void forgetBefore(std::size_t offset);

    SourcePosition at(std::size_t offset) const;

private:
    std::string_view m_text;
    // m_lineStarts[i] is the start of line m_forgotten + i + 1.
    std::vector<std::size_t> m_lineStarts;
    std::size_t m_forgotten = 0;
    // The line of the last answer: the reader asks about places near one
    // another, mostly a little further on.
    mutable std::size_t m_lastLine = 0;
};
