/*
 * Turns the remembered names into the history file's bytes and back. Writing ends each name with
 * CR LF; reading takes one name per line until end of file.
 */
#include "components/HistoryFile.h"

#include "platform/InOutError.h"
#include "platform/TextFile.h"

#include <filesystem>

std::string historyFileBytes(const std::vector<std::string> &names)
{
    std::string bytes;
    for (const std::string &name : names) {
        bytes += name;
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::vector<std::string>> readHistoryFile(const std::string &path)
{
    // Opening a folder for reading succeeds here, where it fails elsewhere.
    std::error_code ec;
    // With an error code, is_directory does not throw; a path it cannot examine falls through to
    // the open.
    if (std::filesystem::is_directory(path, ec))
        return std::nullopt;
    std::optional<TextFileReader> reader;
    try {
        reader.emplace(path);
    } catch (const InOutError &) {
        return std::nullopt;
    }
    std::vector<std::string> names;
    while (!reader->eof())
        names.push_back(reader->readLine());
    reader->close();
    return names;
}
