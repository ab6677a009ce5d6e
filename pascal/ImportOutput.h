#pragma once

#include "pascal/PascalImport.h"

#include <string>
#include <vector>

namespace pascal {

struct PlannedFile {
    std::string path;
    std::string bytes;
};

// What an import writes: a description per class into the class folder and,
// when a template folder is given, the text templates and method files.
struct ImportPlan {
    std::vector<PlannedFile> files;
    std::vector<std::string> written;      // the classes, in order
    std::vector<std::string> problems;     // classes a description cannot hold, as messages
    std::vector<std::string> skippedNames; // too long for a template's name column
};

// A class whose names a description cannot hold (too long, or an ancestor
// not found that stands with its unit's name) is left out with a warning;
// the tests read every description back.
ImportPlan planImport(const ImportResult &result, const std::string &classFolder,
                      const std::string &templateFolder);

// The files of the plan that exist already.
std::vector<std::string> filesInTheWay(const ImportPlan &plan);

// Creates the folders and writes every file safely; failures raise InOutError.
void writeImport(const ImportPlan &plan);

} // namespace pascal
