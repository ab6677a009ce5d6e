/*
 * The recent-files list as a plain class. It adds names with a case-blind duplicate check and a
 * one-at-a-time trim to hisCount, saves them as CR LF lines, and loads by replacing the names
 * wholesale. Captions pair a position with a name, and fileFromCaption recovers the name.
 */
#include "components/HistoryList.h"

#include "platform/AsciiText.h"
#include "platform/InOutError.h"
#include "platform/SafeWrite.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <optional>
#include <string_view>

bool HistoryList::addFile(const std::string &name)
{
    const std::string folded = ascii::upper(name);
    for (const std::string &entry : m_names) {
        if (ascii::upper(entry) == folded)
            return false;
    }
    m_names.push_back(name);
    // At hisCount 0 an empty list stays empty: the new name is pushed and erased again at once.
    if (static_cast<long long>(m_names.size()) > m_hisCount)
        m_names.erase(m_names.begin());
    return true;
}

void HistoryList::saveHistory(const std::string &path) const
{
    std::string bytes;
    for (const std::string &entry : m_names) {
        bytes += entry;
        bytes += "\r\n";
    }
    writeFileSafely(path, bytes);
}

bool HistoryList::loadHistory(const std::string &path)
{
    // A folder in the file's place counts as a file that cannot be opened,
    // as it does where opening a folder for reading fails.
    std::error_code ec;
    // With an error code this check does not throw; an unreadable path falls through to the open.
    if (std::filesystem::is_directory(path, ec))
        return false;
    std::optional<TextFileReader> reader;
    try {
        reader.emplace(path);
    } catch (const InOutError &) {
        return false;
    }
    // The names are cleared only once the file is open, so a failed open keeps the old ones.
    m_names.clear();
    while (!reader->eof())
        m_names.push_back(reader->readLine());
    reader->close();
    return true;
}

std::string HistoryList::entryCaption(std::size_t position, const std::string &name)
{
    return std::to_string(position) + "  " + name;
}

std::string HistoryList::fileFromCaption(const std::string &caption)
{
    const std::size_t blank = caption.find(' ');
    if (blank == std::string::npos)
        return {};
    // substr(blank) keeps the blank itself, and the trim removes it: "12  x.txt" gives "x.txt".
    return ascii::trimControl(std::string_view(caption).substr(blank));
}
