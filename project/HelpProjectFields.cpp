#include "project/HelpProjectFields.h"

#include "platform/AsciiText.h"

#include <array>

namespace {

struct LabelledField {
    std::string HelpProject::*field;
    std::string_view label;
};

constexpr std::array<LabelledField, 9> labelledFields{{
    {&HelpProject::HelpFile, "Help File"},
    {&HelpProject::HelpTitle, "Help Title"},
    {&HelpProject::RtfFile, "RTF File"},
    {&HelpProject::CopyrightDisplay, "Display Copyright"},
    {&HelpProject::CopyrightPrint, "Print/Paste Copyright"},
    {&HelpProject::PropertyWindowTitle, "Property Window Title bar text"},
    {&HelpProject::PropertyWindowComment, "Property Window comment"},
    {&HelpProject::MainWindowTitle, "Main Window Title bar text"},
    {&HelpProject::MainWindowComment, "Main Window comment"},
}};

} // namespace

void NewHelpProject(HelpProject &project)
{
    for (const LabelledField &f : labelledFields)
        (project.*f.field).clear();
    project.ProjectFile = std::string(UntitledProjectFile);
}

bool HasBlankFields(const HelpProject &project)
{
    for (const LabelledField &f : labelledFields)
        if (ascii::isBlank(project.*f.field))
            return true;
    return false;
}

std::string BlankFieldsMessage(const HelpProject &project)
{
    std::string message = "The following fields are blank:\r\n";
    for (const LabelledField &f : labelledFields)
        if (ascii::isBlank(project.*f.field)) {
            message += "\r\n";
            message += f.label;
        }
    message += "\r\nContinue?";
    return message;
}

std::string DefaultProjectFileName(std::string_view shortName, std::string_view projectFile)
{
    if (ascii::isBlank(shortName))
        return std::string(projectFile);
    return ascii::lower(shortName) + ".hpj";
}
