#pragma once

#include <optional>
#include <string>
#include <vector>

// The history file: the remembered file names, oldest first, one a line, each
// ended by CR LF, nothing else.
std::string historyFileBytes(const std::vector<std::string> &names);

// The names in the file at path, or nothing when it cannot be opened (a
// folder in its place counts as such). Raises InOutError on a read error.
std::optional<std::vector<std::string>> readHistoryFile(const std::string &path);
