#pragma once

#include <string>
#include <string_view>
#include <vector>

// A profile file: "[section]" lines and "key=value" lines below them, kept as
// the lines of the file so that a write changes one line and leaves every
// other byte alone.
//
// Lines follow the tool's text rules: a CR ends a line, a LF right after it
// belongs to that line end, a lone LF is part of the line, and a Ctrl+Z ends
// the readable part (what follows it is kept, unread, at the end).
//
// Reading:
// - Names of sections and keys match without regard to ASCII letter case.
// - Blanks and tabs around a line's content, a section name inside its
//   brackets and a key before its "=" do not count.
// - A line whose first non-blank is ";" is a comment. A line starting with
//   "[" that has a "]" opens a section; text after the "]" is ignored. A line
//   starting with "[" without "]", a line without "=", a key line with an
//   empty name and a key line above the first section are all ignored.
// - A value is the text after the first "=" with blanks and tabs removed at
//   both ends, then one pair of equal enclosing quotes (" or ') removed. A ";"
//   inside a value is part of it.
// - A section that occurs twice is read as one; the first occurrence of a
//   key in file order wins.
//
// Writing:
// - The line that a read finds is rewritten as "key=value"; a missing key goes
//   after the last line of the first section of that name that is neither
//   blank nor a comment (so trailing blank lines and the comments heading the
//   next section stay below it); a missing section goes at the end, after one
//   blank line unless the file already ends in a blank line.
// - Every line written gets CR LF; an unterminated last line gets CR LF when
//   a line is put after it, and so does a line ended by a bare CR when the
//   line put after it begins with a LF (the two would read as one line end).
// - Values are written as they stand, so blanks and tabs at their ends and a
//   pair of enclosing quotes do not survive a reload. A value holding a CR or
//   a Ctrl+Z cannot be held.
class ProfileFile {
public:
    ProfileFile() = default;
    explicit ProfileFile(std::string_view bytes);

    // A missing or unreadable file reads as an empty profile.
    static ProfileFile load(const std::string &path);

    std::string value(std::string_view section, std::string_view key,
                      std::string_view defaultValue) const;
    bool contains(std::string_view section, std::string_view key) const;

    // Throws std::invalid_argument for a value that cannot be held (see
    // canHoldValue) or a name that would not read back: a key that is empty,
    // holds "=", begins with ";" or "[", or a section name that holds "]";
    // either with a CR or a Ctrl+Z in it, or blanks or tabs at its ends.
    void setValue(std::string_view section, std::string_view key, std::string_view value);

    std::string bytes() const;

    static bool canHoldValue(std::string_view value);

private:
    struct Line {
        std::string text;
        std::string end; // "\r\n", "\r" or "" for an unterminated last line
    };

    // Index of the line holding the key, or npos.
    std::size_t findKey(std::string_view section, std::string_view key) const;
    void insertLine(std::size_t at, std::string text);
    // Gives the line before at the line end the line at needs to read back.
    void endLineBefore(std::size_t at);

    std::vector<Line> m_lines;
    std::string m_tail; // from the Ctrl+Z on
};

// One value read from the file at path, with the default when the file or the
// key is missing.
std::string readProfileString(const std::string &path, std::string_view section,
                              std::string_view key, std::string_view defaultValue);

// Writes one value: reads the file, changes the key's line and replaces the
// whole file safely (a failure leaves the old file as it was). The file is
// created when missing. Any failure, including a file that exists but cannot
// be read and a name or value that cannot be held, raises ProfileWriteError.
void writeProfileString(const std::string &path, std::string_view section, std::string_view key,
                        std::string_view value);

namespace profilefile_testing {
// Makes the next read of an existing profile file fail with the given errno
// (0 turns the fault off): root reads every file, so tests need this to show
// a file that cannot be read.
void failNextReadWith(int err);
} // namespace profilefile_testing
