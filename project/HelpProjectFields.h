#pragma once

#include "project/HelpProject.h"

#include <string>
#include <string_view>

// The project file name after New: a bare name, no folder.
inline constexpr std::string_view UntitledProjectFile = "Untitled.hpj";

// Empties the nine text fields and names the project "Untitled.hpj".
void NewHelpProject(HelpProject &project);

// True when a field is empty once blanks and control characters at both ends
// are removed; ProjectFile is not one of the checked fields.
bool HasBlankFields(const HelpProject &project);

// The question asked before the project is written: the heading, one line per
// blank field (labels in the order of the Options dialog), then "Continue?",
// lines joined by CR LF. With no blank field it is the heading, two line ends
// and "Continue?".
std::string BlankFieldsMessage(const HelpProject &project);

// The name the save dialog proposes: the component's short name in lower case
// with ".hpj" once a generation run has set it, else the current project file.
std::string DefaultProjectFileName(std::string_view shortName, std::string_view projectFile);
