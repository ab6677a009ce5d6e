#pragma once

#include <cstdint>

// A place in a topic file: lines end at LF, CR LF or CR; lines and columns
// count from 1, in bytes, and a file may hold more than 2^31 of them.
struct SourcePosition {
    std::int64_t line = 1;
    std::int64_t column = 1;

    friend bool operator==(const SourcePosition &, const SourcePosition &) = default;
};
