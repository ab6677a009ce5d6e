/*
 * Loads and saves the twelve ToolSettings paths through one table. Each row ties a member to its
 * profile section and key, and to the file name its default is built from. Loading opens the
 * settings file once and fills each field in table order. Saving writes each key separately
 * through writeProfileString.
 */
#include "settings/Settings.h"

#include "platform/ProfileFile.h"

#include <array>

namespace {

// One row of the table: a pointer to the ToolSettings member and the place of that member in the
// profile.
struct SettingsKey {
    std::string ToolSettings::*field;
    std::string_view section;
    std::string_view key;
    std::string_view defaultFileName; // empty: the default is the empty text
};

// In the order in which the fields are loaded and saved.
constexpr std::array<SettingsKey, 12> settingsKeys{{
    {&ToolSettings::HelpCompiler, "HELP COMPILER", "Microsoft HelpWorkshop", ""},
    {&ToolSettings::HtmlHelpCompiler, "HELP COMPILER", "HTML Help compiler", ""},
    {&ToolSettings::PropertyTemplate, "TEMPLATES", "Properties", "property_template.txt"},
    {&ToolSettings::MethodTemplate, "TEMPLATES", "Methods", "method_template.txt"},
    {&ToolSettings::DescriptionTemplate, "TEMPLATES", "Descriptions", "description_template.txt"},
    {&ToolSettings::PropertyListRtf, "RTF TEMPLATES", "Property List", "property_list.txt"},
    {&ToolSettings::PropertyPageRtf, "RTF TEMPLATES", "Property Page", "property_page.txt"},
    {&ToolSettings::MethodListRtf, "RTF TEMPLATES", "Method List", "method_list.txt"},
    {&ToolSettings::MethodPageRtf, "RTF TEMPLATES", "Method Page", "method_page.txt"},
    {&ToolSettings::EventListRtf, "RTF TEMPLATES", "Event List", "event_list.txt"},
    {&ToolSettings::EventPageRtf, "RTF TEMPLATES", "Event Page", "event_page.txt"},
    {&ToolSettings::MainPageRtf, "RTF TEMPLATES", "Main Page", "main_page.txt"},
}};

} // namespace

std::string settingsFilePath(const std::string &folder)
{
    // Nothing is inserted between the two parts, so folder must end with its separator:
    // "/opt/tool/" gives "/opt/tool/Larkspindle.Ini".
    return folder + std::string(SettingsFileName);
}

void LoadSettings(ToolSettings &settings, const std::string &folder)
{
    loadSettingsFrom(settings, settingsFilePath(folder), folder);
}

void loadSettingsFrom(ToolSettings &settings, const std::string &path, const std::string &folder)
{
    const ProfileFile profile = ProfileFile::load(path);
    for (const SettingsKey &row : settingsKeys) {
        // With folder "/opt/tool/", PropertyTemplate falls back to
        // "/opt/tool/property_template.txt". The two compiler keys fall back to the empty text.
        std::string fallback =
            row.defaultFileName.empty() ? std::string() : folder + std::string(row.defaultFileName);
        settings.*row.field = profile.value(row.section, row.key, fallback);
    }
}

void SaveSettings(const ToolSettings &settings, const std::string &folder)
{
    const std::string path = settingsFilePath(folder);
    for (const SettingsKey &row : settingsKeys)
        writeProfileString(path, row.section, row.key, settings.*row.field);
}
