#pragma once

#include <string>
#include <vector>

namespace pascal {

// What the import form starts from, kept in the settings file's section
// [IMPORT]: lists are held in one value, their items parted by ";".
struct ImportFormSettings {
    std::vector<std::string> units;
    std::vector<std::string> unitFolders;
    std::vector<std::string> includeFolders;
    std::vector<std::string> defines;
    bool writeTemplates = false;
    std::string templateFolder;
};

// A missing file or key leaves the field empty (templates off).
ImportFormSettings loadImportSettings(const std::string &settingsFile);

// Rewrites the section's keys in one safe write of the whole file; the other
// sections are kept. Raises ProfileWriteError.
void saveImportSettings(const ImportFormSettings &settings, const std::string &settingsFile);

} // namespace pascal
