/*
 * Parses a class description, an INI-like text with a [Class] and a [Properties] section, into a
 * ClassDescription. splitLines cuts the bytes into lines, parseLine sorts each into a section
 * header, a key line or an ignored line, and DescriptionParser feeds them in order through the
 * section they fall in. The first problem throws a Rejection, which ends the parse; its line and
 * reason are stored in the result beside whatever was read up to there. rejectionMessage turns
 * such a problem into a one-line message.
 */
#include "typeinfo/ClassDescription.h"

#include "platform/AsciiText.h"

#include <array>
#include <charconv>
#include <optional>
#include <unordered_set>
#include <vector>

namespace {

// Limit in bytes on names and property type names, checked by checkLength.
constexpr std::size_t NameLimit = 255;
constexpr std::size_t MaxProperties = 32767; // PropCount is a 16-bit count
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// A Ctrl-Z byte ends the text; anything after it is ignored.
constexpr char CtrlZ = 26;

// The first problem of a file; the parse stops there.
struct Rejection {
    // 0 when the problem concerns the whole file rather than one line.
    int line;
    std::string reason;
};

std::vector<std::string_view> splitLines(std::string_view bytes)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    // With no Ctrl-Z, find returns npos and substr keeps the whole text.
    bytes = bytes.substr(0, bytes.find(CtrlZ));
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        // CR, LF and CR LF each end a line: "a\r\nb\rc" gives "a", "b" and "c". A final line break
        // adds no empty line, as the loop stops at the end of the text.
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

enum class LineKind { Ignored, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Ignored;
    std::string name; // section name or key
    std::string value;
};

bool isQuote(char c)
{
    return c == '"' || c == '\'';
}

std::string dropEnclosingQuotes(std::string value)
{
    // Only matching quotes are dropped: a value quoted as "abc" or 'abc' gives abc, while mixed
    // quotes or a lone quote stay as they are.
    if (value.size() >= 2 && isQuote(value.front()) && value.front() == value.back())
        return value.substr(1, value.size() - 2);
    return value;
}

ParsedLine parseLine(std::string_view text)
{
    ParsedLine parsed;
    const std::string line = ascii::trimBlanks(text);
    // Blank lines and lines starting with ';' are comments.
    if (line.empty() || line.front() == ';')
        return parsed;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
        parsed.kind = LineKind::Section;
        // The name inside the brackets is trimmed, so "[ Class ]" opens the Class section.
        parsed.name = ascii::trimBlanks(std::string_view(line).substr(1, line.size() - 2));
        return parsed;
    }
    const std::size_t equals = line.find('=');
    // A line that is neither a section nor holds '=' is ignored, not rejected.
    if (equals == std::string::npos)
        return parsed;
    parsed.kind = LineKind::Key;
    // The first '=' splits the line, so the value may itself hold '='.
    parsed.name = ascii::trimBlanks(std::string_view(line).substr(0, equals));
    parsed.value =
        dropEnclosingQuotes(ascii::trimBlanks(std::string_view(line).substr(equals + 1)));
    return parsed;
}

bool isLetterOrUnderscore(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isIdentifier(std::string_view text)
{
    if (text.empty() || !isLetterOrUnderscore(text.front()))
        return false;
    for (char c : text)
        if (!isLetterOrUnderscore(c) && !(c >= '0' && c <= '9'))
            return false;
    return true;
}

bool isUnitName(std::string_view text)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find('.', start);
        // Each dot-separated part must be an identifier: "System.Classes" passes, while "A..B",
        // ".A" and "A." fail on their empty part. When no dot is left, dot - start exceeds the
        // rest and substr takes it all.
        if (!isIdentifier(text.substr(start, dot - start)))
            return false;
        if (dot == std::string_view::npos)
            return true;
        start = dot + 1;
    }
}

void checkLength(int line, std::string_view text)
{
    if (text.size() > NameLimit)
        throw Rejection{line, "longer than 255 characters"};
}

// Length is checked before the rule, so an overlong name reports its length rather than its
// characters.
void checkName(int line, std::string_view text, bool (*rule)(std::string_view) = isIdentifier)
{
    checkLength(line, text);
    if (!rule(text))
        throw Rejection{line, "not an identifier: " + std::string(text)};
}

int instanceSizeOf(int line, std::string_view text)
{
    const bool allDigits =
        !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    // Leading zeros are skipped before conversion, and an all-zero text becomes "0": "0042"
    // converts as 42 and "000" as 0.
    const std::size_t significant = text.find_first_not_of('0');
    const std::string_view digits =
        significant == std::string_view::npos ? "0" : text.substr(significant);
    int value = 0;
    // from_chars reports out of range for values past the int range, such as 2147483648, which
    // gives the same rejection as a non-digit text; a sign fails the digit check.
    if (!allDigits ||
        std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc())
        throw Rejection{line, "InstanceSize is not a number from 0 to 2147483647"};
    return value;
}

std::vector<std::string> parentsOf(int line, std::string_view text)
{
    std::vector<std::string> parents;
    // A blank value gives no parents; otherwise each comma-separated name must be an identifier,
    // so "A, B" gives A and B while "A," fails on its empty second part.
    if (ascii::trimBlanks(text).empty())
        return parents;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parents.push_back(ascii::trimBlanks(text.substr(start, comma - start)));
        checkName(line, parents.back());
        if (comma == std::string_view::npos)
            return parents;
        start = comma + 1;
    }
}

// "Type" or "Type, kind"; the kind follows the last comma, so a type name
// may hold commas of its own.
PropInfo propertyOf(int line, const std::string &name, std::string_view value)
{
    PropInfo prop{name, std::string(value), TTypeKind::tkUnknown};
    std::string kindName;
    // "Map<K, V>, Kind" splits at its last comma into the type "Map<K, V>" and the kind "Kind"; a
    // value without a comma is all type name and keeps the kind tkUnknown.
    const std::size_t comma = value.rfind(',');
    if (comma != std::string_view::npos) {
        kindName = ascii::trimBlanks(value.substr(comma + 1));
        prop.PropTypeName = std::string(value.substr(0, comma));
        // When the part before the comma is blank, find_last_not_of gives npos, npos + 1 wraps to
        // 0 and the whole name is erased, so ", Kind" is rejected as an empty type name.
        prop.PropTypeName.erase(prop.PropTypeName.find_last_not_of(" \t") + 1);
    }
    if (prop.PropTypeName.empty())
        throw Rejection{line, "empty type name"};
    checkLength(line, prop.PropTypeName);
    if (comma != std::string_view::npos) {
        // The kind is looked up only when a comma was given; an unknown one rejects the line.
        const std::optional<TTypeKind> kind = typeKindNamed(kindName);
        if (!kind)
            throw Rejection{line, "unknown type kind: " + kindName};
        prop.PropTypeKind = *kind;
    }
    return prop;
}

class DescriptionParser {
public:
    ClassDescription parse(std::string_view bytes)
    {
        // Any check below throws Rejection, caught here, so the first problem ends the parse and
        // later lines are not read.
        try {
            const std::vector<std::string_view> lines = splitLines(bytes);
            for (std::size_t i = 0; i < lines.size(); ++i)
                takeLine(static_cast<int>(i + 1), parseLine(lines[i]));
            checkComplete();
        } catch (Rejection &rejection) {
            m_result.problemLine = rejection.line;
            m_result.problem = std::move(rejection.reason);
        }
        // The result is moved out, so a parser gives one result; parseClassDescription uses a
        // fresh one for each call.
        return std::move(m_result);
    }

private:
    enum class Section { None, Class, Properties };
    enum ClassKey { TypeName, UnitName, InstanceSize, Parents, ClassKeyCount };
    static constexpr std::array<std::string_view, ClassKeyCount> ClassKeyNames = {
        "TypeName", "UnitName", "InstanceSize", "Parents"};

    void takeLine(int line, const ParsedLine &parsed)
    {
        // Key lines before any section header are ignored.
        if (parsed.kind == LineKind::Section)
            openSection(line, parsed.name);
        else if (parsed.kind == LineKind::Key && m_section == Section::Class)
            takeClassKey(line, parsed);
        else if (parsed.kind == LineKind::Key && m_section == Section::Properties)
            takeProperty(line, parsed);
    }

    void openSection(int line, const std::string &name)
    {
        // Section names match without regard to case, and a section may open more than once.
        if (ascii::equalsNoCase(name, "Class")) {
            m_section = Section::Class;
            m_sawClass = true;
        } else if (ascii::equalsNoCase(name, "Properties")) {
            m_section = Section::Properties;
        } else {
            throw Rejection{line, "unknown section [" + name + "]"};
        }
    }

    void takeClassKey(int line, const ParsedLine &parsed)
    {
        std::size_t key = 0;
        // Finds the key's index by a case-insensitive match against ClassKeyNames, in ClassKey
        // order.
        while (key < ClassKeyCount && !ascii::equalsNoCase(parsed.name, ClassKeyNames[key]))
            ++key;
        if (key == ClassKeyCount)
            throw Rejection{line, "unknown key " + parsed.name};
        // Each class key may appear once in the file, even when the [Class] section opens twice.
        if (m_seen[key])
            throw Rejection{line, "duplicate key " + parsed.name};
        m_seen[key] = true;

        ClassTypeInfo &info = m_result.info;
        switch (key) {
        case TypeName:
            checkName(line, parsed.value);
            info.TypeName = parsed.value;
            // The line of TypeName is kept in the result along with the name.
            m_result.typeNameLine = line;
            break;
        case UnitName:
            checkName(line, parsed.value, isUnitName);
            info.UnitName = parsed.value;
            break;
        case InstanceSize:
            info.InstanceSize = instanceSizeOf(line, parsed.value);
            break;
        case Parents:
            info.Parents = parentsOf(line, parsed.value);
            break;
        }
    }

    void takeProperty(int line, const ParsedLine &parsed)
    {
        checkName(line, parsed.name);
        // Property names repeat without regard to case, so "Color" after "COLOR" is rejected; the
        // name is checked before its value is parsed.
        if (!m_propertyNames.insert(ascii::upper(parsed.name)).second)
            throw Rejection{line, "property repeated: " + parsed.name};
        PropInfo prop = propertyOf(line, parsed.name, parsed.value);
        // Checked after the property has parsed, so the first 32767 properties are kept and the
        // 32768th is rejected.
        if (m_result.info.Props.size() == MaxProperties)
            throw Rejection{line, "more than 32767 properties"};
        m_result.info.Props.push_back(std::move(prop));
    }

    void checkComplete() const
    {
        if (!m_sawClass)
            throw Rejection{0, "no [Class] section"};
        if (!m_seen[TypeName])
            throw Rejection{0, "missing TypeName"};
        if (!m_seen[UnitName])
            throw Rejection{0, "missing UnitName"};
    }

    ClassDescription m_result;
    Section m_section = Section::None;
    bool m_sawClass = false;
    std::array<bool, ClassKeyCount> m_seen{};
    std::unordered_set<std::string> m_propertyNames;
};

} // namespace

ClassDescription parseClassDescription(std::string_view bytes)
{
    // A fresh parser for each call, so no state carries over between files.
    return DescriptionParser().parse(bytes);
}

std::string rejectionMessage(std::string_view path, int line, std::string_view reason)
{
    // One message is one line, whatever the names of the file and in it hold.
    return ascii::escapeControls(path) + ": line " + std::to_string(line) + ": " +
           ascii::escapeControls(reason);
}
