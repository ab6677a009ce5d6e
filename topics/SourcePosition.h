#pragma once

// A place in a topic file: lines end at LF, CR LF or CR; lines and columns
// count from 1, in bytes.
struct SourcePosition {
    int line = 1;
    int column = 1;

    friend bool operator==(const SourcePosition &, const SourcePosition &) = default;
};
