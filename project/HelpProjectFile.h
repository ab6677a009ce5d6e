#pragma once

#include "project/HelpProject.h"

#include <stdexcept>
#include <string>
#include <string_view>

// A field value that a project file cannot hold: a line end in it would
// start a line, or a section, of its own, which the help compiler and its
// viewer would obey; Ctrl+Z would end the file there.
class HelpProjectFieldError : public std::runtime_error {
public:
    explicit HelpProjectFieldError(std::string_view fieldName);
};

// The ".hpj" file the help compiler reads: sixteen fixed lines, CR LF each,
// with the field values written as they stand. A value holding CR, LF or
// Ctrl+Z raises HelpProjectFieldError naming its field.
std::string helpProjectFileBytes(const HelpProject &project);

// Replaces the file at path with the project's sixteen lines. The file is
// replaced whole or not at all. Raises InOutError, or HelpProjectFieldError
// with the file left as it was.
void WriteHelpProjectFile(const HelpProject &project, const std::string &path);

// Fills the project's fields from the ".hpj" file at path; ProjectFile is left
// to the caller. RtfFile is taken from the line after the first line that
// reads "[files]" in any letter case, and keeps its value without one; the
// titles, copyrights, help file and window definitions are read as profile
// values, an absent one emptying its field. A file that cannot be opened or
// read raises InOutError ("File not found", ...) with no field changed.
void readHelpProjectFile(HelpProject &project, const std::string &path);
