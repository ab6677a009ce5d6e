#pragma once

#include "topics/SourcePosition.h"

#include <cstddef>
#include <string_view>
#include <vector>

// Turns byte offsets of a file into lines and columns. A line ends at LF,
// CR LF or CR; the offset just past the last byte is the end of the file.
class LineIndex {
public:
    explicit LineIndex(std::string_view bytes);

    SourcePosition at(std::size_t offset) const;

private:
    std::vector<std::size_t> m_lineStarts;
    // The line of the last answer: the reader asks about places near one
    // another, mostly a little further on.
    mutable std::size_t m_lastLine = 0;
};
