#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The list behind the recent-files menu: its names, the rule that keeps it
// short and its file. File names are 8-bit bytes, kept exactly as given.
class HistoryList {
public:
    // The remembered names, oldest first. Writing does not trim.
    const std::vector<std::string> &names() const { return m_names; }
    void setNames(const std::vector<std::string> &names) { m_names = names; }

    // Writing only stores the value: the list is trimmed by the next addFile.
    std::int16_t hisCount() const { return m_hisCount; }
    void setHisCount(std::int16_t count) { m_hisCount = count; }

    // Appends a name unless it is already remembered (ASCII letter case
    // aside), then drops the oldest entry once there are more than hisCount:
    // one at most, so an over-full list shrinks by one per call. False for a
    // remembered name, which leaves everything as it was.
    bool addFile(const std::string &name);

    // Writes every name as one CR LF line; the old file stays whole when
    // this fails. Raises InOutError.
    void saveHistory(const std::string &path) const;
    // Replaces the names by the lines of the file, with no duplicate check
    // and no trimming. False when the file cannot be opened, which changes
    // nothing; raises InOutError on a read error.
    bool loadHistory(const std::string &path);

    // What a menu entry shows: its position from 0, two blanks, the name.
    static std::string entryCaption(std::size_t position, const std::string &name);
    // The name back from a caption: what follows the first blank, with the
    // characters up to code 32 trimmed from both ends; empty without a blank.
    static std::string fileFromCaption(const std::string &caption);

private:
    std::vector<std::string> m_names;
    std::int16_t m_hisCount = 0;
};
