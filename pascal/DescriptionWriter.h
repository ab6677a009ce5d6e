#pragma once

#include "pascal/PascalImport.h"

#include <string>
#include <vector>

namespace pascal {

// One file the import writes: its name in its folder and its bytes, every
// line ended by CR LF.
struct OutputFile {
    std::string name;
    std::string bytes;
};

// The class description file "<TypeName>.classinfo", as the description
// reader reads it, with comments naming the source unit.
OutputFile classInfoFile(const ImportedClass &imported);

// The three text templates and one method file per class, from the comments
// of the source. Names a template's name column cannot hold are left out
// and reported in skipped.
std::vector<OutputFile> templateFiles(const std::vector<const ImportedClass *> &classes,
                                      std::vector<std::string> &skipped);

} // namespace pascal
