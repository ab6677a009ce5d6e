#include "platform/FolderNames.h"

#ifdef _WIN32
#include <filesystem>
#else
#include <dirent.h>
#endif

std::vector<std::string> folderNames(const std::string &folder)
{
    std::vector<std::string> names;
#ifdef _WIN32
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        names.push_back(it->path().filename().string());
#else
    // readdir: a directory_iterator builds a path object for every entry,
    // ten times the work for the hundreds of files of a source folder.
    DIR *dir = opendir(folder.c_str());
    if (!dir)
        return names;
    while (const dirent *entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    closedir(dir);
#endif
    return names;
}
