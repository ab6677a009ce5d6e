/*
 * Loads and saves the import form's settings in the IMPORT section of a profile file. The four
 * list fields are handled through the listKeys table of key names and member pointers, so load and
 * save treat them alike, each list being one value joined by semicolons. Saving loads the whole
 * file first, so its other sections are kept.
 */
#include "pascal/ImportFormSettings.h"

#include "platform/ProfileFile.h"
#include "platform/ProfileWriteError.h"
#include "platform/SafeWrite.h"

#include <stdexcept>
#include <string_view>

namespace pascal {

namespace {

constexpr std::string_view Section = "IMPORT";

struct ListKey {
    std::string_view key;
    // Points at the list member a key fills; it is applied to a settings object with .*.
    std::vector<std::string> ImportFormSettings::*field;
};

constexpr ListKey listKeys[] = {
    {"Units", &ImportFormSettings::units},
    {"Unit Folders", &ImportFormSettings::unitFolders},
    {"Include Folders", &ImportFormSettings::includeFolders},
    {"Defines", &ImportFormSettings::defines},
};

std::vector<std::string> split(const std::string &value)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start < value.size()) {
        std::size_t end = value.find(';', start);
        if (end == std::string::npos)
            end = value.size();
        // Empty items are dropped, so "a;;b;" gives "a" and "b".
        if (end > start)
            items.push_back(value.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::string joined(const std::vector<std::string> &items)
{
    std::string value;
    for (const std::string &item : items) {
        if (!value.empty())
            value += ';';
        value += item;
    }
    return value;
}

} // namespace

ImportFormSettings loadImportSettings(const std::string &settingsFile)
{
    const ProfileFile profile = ProfileFile::load(settingsFile);
    ImportFormSettings settings;
    for (const ListKey &row : listKeys)
        settings.*row.field = split(profile.value(Section, row.key, ""));
    // Only the exact value "1" turns templates on.
    settings.writeTemplates = profile.value(Section, "Templates", "0") == "1";
    settings.templateFolder = profile.value(Section, "Template Folder", "");
    return settings;
}

void saveImportSettings(const ImportFormSettings &settings, const std::string &settingsFile)
{
    ProfileFile profile = ProfileFile::load(settingsFile);
    try {
        for (const ListKey &row : listKeys)
            profile.setValue(Section, row.key, joined(settings.*row.field));
        profile.setValue(Section, "Templates", settings.writeTemplates ? "1" : "0");
        profile.setValue(Section, "Template Folder", settings.templateFolder);
        writeFileSafely(settingsFile, profile.bytes());
    } catch (const std::exception &) {
        throw ProfileWriteError(settingsFile);
    }
}

} // namespace pascal
