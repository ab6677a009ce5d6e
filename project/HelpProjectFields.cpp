/*
 * Works on the nine help project text fields by walking helpProjectFields through its member
 * pointers. A compile-time check proves that blankCheckOrder names each field position exactly
 * once.
 */
#include "project/HelpProjectFields.h"

#include "platform/AsciiText.h"

#include <array>

namespace {

// Every field exactly once, or the question would leave one out.
constexpr bool isPermutation(const decltype(blankCheckOrder) &order)
{
    std::array<bool, helpProjectFields.size()> seen{};
    for (std::size_t position : order) {
        // A position that is out of range or seen twice fails the check. There are nine positions
        // and nine slots, so when none repeats, none is missing either.
        if (position >= seen.size() || seen[position])
            return false;
        seen[position] = true;
    }
    return true;
}
static_assert(isPermutation(blankCheckOrder));

} // namespace

void NewHelpProject(HelpProject &project)
{
    for (const HelpProjectField &f : helpProjectFields)
        (project.*f.field).clear();
    project.ProjectFile = std::string(UntitledProjectFile);
}

bool hasBlankFields(const HelpProject &project)
{
    for (const HelpProjectField &f : helpProjectFields)
        if (ascii::isBlank(project.*f.field))
            return true;
    return false;
}

std::string blankFieldsMessage(const HelpProject &project)
{
    std::string message = "The following fields are blank:\r\n";
    // The walk follows the dialog's order, so the main window labels (positions 5 and 6) come
    // after the property window labels (7 and 8).
    for (std::size_t position : blankCheckOrder) {
        const HelpProjectField &f = helpProjectFields[position];
        if (ascii::isBlank(project.*f.field)) {
            message += "\r\n";
            message += f.blankLabel;
        }
    }
    message += "\r\nContinue?";
    return message;
}

std::string defaultProjectFileName(std::string_view shortName, std::string_view projectFile)
{
    if (ascii::isBlank(shortName))
        return std::string(projectFile);
    return ascii::lower(shortName) + ".hpj";
}
