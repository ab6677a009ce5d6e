#pragma once

#include "generation/GenerationTables.h"

#include <string>

// Refills MethodTable from a file of procedure and function headers. A line
// (its first 255 characters) is a header when its first nine characters,
// trimmed of characters of code 32 or less, are exactly "procedure" or
// "function"; the nine characters as they stand are its Kind, the trimmed rest
// of the line cut to 30 characters its Name. Any other line is the Detail of
// the header above it, the last one winning; lines above the first header
// are dropped. The table is emptied once the file is open, and a failure
// midway leaves the methods read so far.
void LoadMethodFile(GenerationTables &tables, const std::string &path);
