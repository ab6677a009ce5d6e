#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct ImportOptions {
    std::vector<std::string> files;
    std::string out;
    std::vector<std::string> units;
    std::vector<std::string> includes;
    std::vector<std::string> defines;
    std::string mode = "fpc";
    std::vector<std::string> classes;
    std::string templates;
    bool force = false;
    bool listOpened = false; // --opened: print every file read (for the benchmark)
};

// larkspindle-cli import: writes a description of each class of the units,
// and with --templates their text templates and method files. Messages go
// to err as "FILE:LINE:COLUMN: error: ..." or "... warning: ...".
int importUnits(const ImportOptions &options, std::ostream &out, std::ostream &err);
