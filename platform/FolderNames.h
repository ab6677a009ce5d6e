#pragma once

#include <string>
#include <vector>

// The names of the entries of a folder, in the order the system lists them,
// without "." and "..". A folder that cannot be listed has none.
std::vector<std::string> folderNames(const std::string &folder);
