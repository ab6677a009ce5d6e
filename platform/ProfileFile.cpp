/*
 * Parses a profile's bytes into lines, each with its own line end, plus the untouched tail from
 * the first Ctrl+Z, so that bytes() reproduces an unchanged file exactly. Reads re-parse the lines
 * each time with parseLine. setValue validates the names and value, then rewrites the found key
 * line or inserts new lines, while endLineBefore keeps the neighbouring line ends readable. The
 * free functions join these to reading and to the safe replacement of the file. readProfileBytes
 * tells a missing file apart from one that failed to read.
 */
#include "platform/ProfileFile.h"

#include "platform/AsciiText.h"
#include "platform/InOutError.h"
#include "platform/ProfileWriteError.h"
#include "platform/RegularFile.h"
#include "platform/SafeWrite.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

constexpr char CtrlZ = 26;
constexpr auto npos = std::string::npos;

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string name;          // section or key name, without surrounding blanks
    std::string_view rawValue; // the text after the first "=" of a key line
};

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

// Example: "  [ Main ] x" is a section named "Main". " Path = 'a b'" is a key "Path" with raw
// value " 'a b'", which readValue turns into "a b".
ParsedLine parseLine(std::string_view text)
{
    ParsedLine parsed;
    std::size_t first = 0;
    while (first < text.size() && isBlankOrTab(text[first]))
        ++first;
    if (first == text.size()) {
        parsed.kind = LineKind::Blank;
        return parsed;
    }
    if (text[first] == ';') {
        parsed.kind = LineKind::Comment;
        return parsed;
    }
    if (text[first] == '[') {
        std::size_t close = text.find(']', first + 1);
        if (close != npos) {
            parsed.kind = LineKind::Section;
            parsed.name = ascii::trimBlanks(text.substr(first + 1, close - first - 1));
        }
        return parsed;
    }
    std::size_t equals = text.find('=', first);
    if (equals == npos)
        return parsed;
    parsed.name = ascii::trimBlanks(text.substr(first, equals - first));
    // A line such as "=x" has an empty name and stays Other, so it is never found as a key.
    if (parsed.name.empty())
        return parsed;
    parsed.kind = LineKind::Key;
    parsed.rawValue = text.substr(equals + 1);
    return parsed;
}

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

bool enclosedInQuotes(std::string_view text)
{
    // A lone quote is not stripped, and neither is a pair of different quotes such as 'x".
    return text.size() >= 2 && isQuote(text.front()) && text.front() == text.back();
}

std::string readValue(std::string_view rawValue)
{
    std::string value = ascii::trimBlanks(rawValue);
    if (enclosedInQuotes(value))
        return value.substr(1, value.size() - 2);
    return value;
}

// Values are written as they stand, as users of the file expect to see
// them: blanks at the ends of a value, or quotes enclosing it, are dropped
// when it is read again.
std::string encodeValue(std::string_view value)
{
    return std::string(value);
}

bool hasLineBreaker(std::string_view text)
{
    return text.find('\r') != npos || text.find(CtrlZ) != npos;
}

// Each check mirrors parseLine, so a name written here parses back as the same name. An empty
// section name is allowed and writes "[]".
bool sectionReadsBack(std::string_view name)
{
    return !hasLineBreaker(name) && name.find(']') == npos &&
           ascii::trimBlanks(name).size() == name.size();
}

bool keyReadsBack(std::string_view name)
{
    return !name.empty() && !hasLineBreaker(name) && name.find('=') == npos &&
           name.front() != ';' && name.front() != '[' &&
           ascii::trimBlanks(name).size() == name.size();
}

// One-shot fault: std::exchange resets it to 0, so only the next read of an existing regular file
// fails.
int g_injectedReadError = 0;

enum class ReadOutcome { Read, Missing, Failed };

// Reads the whole file as bytes. A file that is not there, or is no regular
// file (a device would never end, a pipe would block), has nothing to keep;
// any other failure is reported, with its message in failure, so that a
// write never replaces a file it could not read.
ReadOutcome readProfileBytes(const std::string &path, std::string &bytes, std::string &failure)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Checked before ec, because a path that does not exist also sets ec and must read as missing
    // rather than as a failure.
    if (status.type() == std::filesystem::file_type::not_found)
        return ReadOutcome::Missing;
    if (ec) {
        failure = InOutError::fromErrno(ec.value()).what();
        return ReadOutcome::Failed;
    }
    if (status.type() != std::filesystem::file_type::regular)
        return ReadOutcome::Missing;

    if (g_injectedReadError) {
        failure = InOutError::fromErrno(std::exchange(g_injectedReadError, 0)).what();
        return ReadOutcome::Failed;
    }
    try {
        bytes = readRegularFile(path);
    } catch (const InOutError &e) {
        failure = e.what();
        return ReadOutcome::Failed;
    }
    return ReadOutcome::Read;
}

} // namespace

namespace profilefile_testing {
void failNextReadWith(int err)
{
    g_injectedReadError = err;
}
} // namespace profilefile_testing

ProfileFile::ProfileFile(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Example: "ab\x1acd" yields line "ab" with no end. The next turn sees the Ctrl+Z, and the
        // tail becomes "\x1acd".
        if (bytes[pos] == CtrlZ)
            break;
        // A lone LF is not a stop, so it stays inside the line's text.
        std::size_t stop = bytes.find_first_of(std::string_view("\r\x1a", 2), pos);
        if (stop == npos) {
            m_lines.push_back({std::string(bytes.substr(pos)), {}});
            pos = bytes.size();
            break;
        }
        Line line{std::string(bytes.substr(pos, stop - pos)), {}};
        pos = stop;
        if (bytes[pos] == '\r') {
            ++pos;
            line.end = "\r";
            if (pos < bytes.size() && bytes[pos] == '\n') {
                ++pos;
                line.end += '\n';
            }
        }
        m_lines.push_back(std::move(line));
    }
    // Every byte lands in some line's text, its end or the tail, so bytes() on an unchanged
    // profile returns the input.
    m_tail = std::string(bytes.substr(pos));
}

ProfileFile ProfileFile::load(const std::string &path)
{
    std::string bytes;
    std::string failure;
    // A missing file and a failed read both give an empty profile; the failure message is dropped.
    if (readProfileBytes(path, bytes, failure) != ReadOutcome::Read)
        return ProfileFile();
    return ProfileFile(bytes);
}

std::size_t ProfileFile::findKey(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        ParsedLine parsed = parseLine(m_lines[i].text);
        // Each header resets the flag, so a repeated section is searched again and lines above the
        // first header never match. The first hit wins.
        if (parsed.kind == LineKind::Section)
            inSection = ascii::equalsNoCase(parsed.name, section);
        else if (inSection && parsed.kind == LineKind::Key && ascii::equalsNoCase(parsed.name, key))
            return i;
    }
    return npos;
}

std::string ProfileFile::value(std::string_view section, std::string_view key,
                               std::string_view defaultValue) const
{
    std::size_t at = findKey(section, key);
    if (at == npos)
        return std::string(defaultValue);
    return readValue(parseLine(m_lines[at].text).rawValue);
}

bool ProfileFile::contains(std::string_view section, std::string_view key) const
{
    return findKey(section, key) != npos;
}

bool ProfileFile::canHoldValue(std::string_view value)
{
    return !hasLineBreaker(value);
}

void ProfileFile::insertLine(std::size_t at, std::string text)
{
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(at),
                   Line{std::move(text), "\r\n"});
    endLineBefore(at);
}

void ProfileFile::endLineBefore(std::size_t at)
{
    if (at == 0)
        return;
    std::string &end = m_lines[at - 1].end;
    // An empty end would join the two lines. A bare CR followed by text starting with LF would
    // read as one CR LF and swallow that LF.
    if (end.empty() || (end == "\r" && m_lines[at].text.starts_with('\n')))
        end = "\r\n";
}

void ProfileFile::setValue(std::string_view section, std::string_view key, std::string_view value)
{
    if (!sectionReadsBack(section))
        throw std::invalid_argument("profile section name cannot be written");
    if (!keyReadsBack(key))
        throw std::invalid_argument("profile key name cannot be written");
    if (!canHoldValue(value))
        throw std::invalid_argument("profile value cannot be written");

    std::string keyLine = std::string(key) + "=" + encodeValue(value);

    if (std::size_t at = findKey(section, key); at != npos) {
        // The replaced line always gets CR LF, even if it was the unterminated last line.
        m_lines[at] = Line{std::move(keyLine), "\r\n"};
        endLineBefore(at);
        return;
    }

    std::size_t header = npos;
    std::size_t insertAt = npos;
    // Finds the first section of that name and moves insertAt past each of its lines that is
    // neither blank nor a comment, stopping at the next header. Example: "[A]", "x=1", "", ";
    // note", "[B]" gives insertAt 2, right after "x=1".
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        ParsedLine parsed = parseLine(m_lines[i].text);
        if (parsed.kind == LineKind::Section) {
            if (header != npos)
                break;
            if (ascii::equalsNoCase(parsed.name, section))
                header = insertAt = i + 1;
        } else if (header != npos && parsed.kind != LineKind::Blank &&
                   parsed.kind != LineKind::Comment) {
            insertAt = i + 1;
        }
    }
    if (insertAt != npos) {
        insertLine(insertAt, std::move(keyLine));
        return;
    }

    // No blank separator is added to an empty profile or after a blank last line.
    if (!m_lines.empty() && parseLine(m_lines.back().text).kind != LineKind::Blank)
        insertLine(m_lines.size(), {});
    insertLine(m_lines.size(), std::string("[").append(section).append("]"));
    insertLine(m_lines.size(), std::move(keyLine));
}

std::string ProfileFile::bytes() const
{
    std::string result;
    for (const Line &line : m_lines) {
        result += line.text;
        result += line.end;
    }
    result += m_tail;
    return result;
}

std::string readProfileString(const std::string &path, std::string_view section,
                              std::string_view key, std::string_view defaultValue)
{
    return ProfileFile::load(path).value(section, key, defaultValue);
}

void writeProfileString(const std::string &path, std::string_view section, std::string_view key,
                        std::string_view value)
{
    std::string bytes;
    std::string failure;
    // A Missing outcome falls through: the empty profile then receives the section and the key.
    if (readProfileBytes(path, bytes, failure) == ReadOutcome::Failed)
        throw ProfileWriteError(path, failure);

    ProfileFile profile(bytes);
    try {
        profile.setValue(section, key, value);
    } catch (const std::invalid_argument &e) {
        // Each failure becomes a ProfileWriteError naming the path, with the underlying message as
        // its cause.
        throw ProfileWriteError(path, e.what());
    }
    try {
        writeFileSafely(path, profile.bytes());
    } catch (const InOutError &e) {
        throw ProfileWriteError(path, e.what());
    }
}
