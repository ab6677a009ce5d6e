#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

// The tables one generation run fills and the section writers read. The tables
// grow as needed, so no class, template file or method file is ever too large;
// the texts keep the bounds of the fields they are stored in.

struct PlaceholderEntry {
    std::string Name;  // text[20]
    std::string Value; // text[50]

    bool operator==(const PlaceholderEntry &) const = default;
};

struct TemplateEntry {
    std::string Name; // text[30]
    std::string Text; // the description, unbounded

    bool operator==(const TemplateEntry &) const = default;
};

// The entries of a text template in file order, indexed by name when they
// are added: every page of a run looks its name up, and a real class's
// template has an entry for each of its properties.
class TemplateTable {
public:
    TemplateTable() = default;
    TemplateTable(std::initializer_list<TemplateEntry> entries);

    // Names are compared trimmed of characters of code 32 or less; where two
    // entries share a name, the first is found.
    void push_back(TemplateEntry entry);
    void clear();
    const TemplateEntry *find(const std::string &trimmedName) const;

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    const TemplateEntry &front() const { return m_entries.front(); }
    const TemplateEntry &operator[](std::size_t i) const { return m_entries[i]; }
    std::vector<TemplateEntry>::const_iterator begin() const { return m_entries.begin(); }
    std::vector<TemplateEntry>::const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const TemplateTable &a, const TemplateTable &b)
    {
        return a.m_entries == b.m_entries;
    }
    friend bool operator==(const TemplateTable &a, const std::vector<TemplateEntry> &b)
    {
        return a.m_entries == b;
    }

private:
    std::vector<TemplateEntry> m_entries;
    std::unordered_map<std::string, std::size_t> m_byName;
};

// A published property or event of the class.
struct PropertyEntry {
    std::string Name;     // text[50]
    std::string TypeName; // text[50]

    bool operator==(const PropertyEntry &) const = default;
};

struct MethodEntry {
    std::string Name;   // text[50]; the method file reader keeps 30
    std::string Kind;   // text[9]: the header word as it stands in the line
    std::string Detail; // text[255]

    bool operator==(const MethodEntry &) const = default;
};

struct GenerationTables {
    std::vector<PlaceholderEntry> PlaceholderTable;
    TemplateTable PropertyTemplates;
    TemplateTable MethodTemplates;
    std::vector<PropertyEntry> PropertyTable;
    std::vector<PropertyEntry> EventTable;
    std::vector<MethodEntry> MethodTable;
    std::string ComponentName; // text[30]
    std::string ShortName;     // text[30]
};

// Bounds of the bounded texts above and of the lines the readers take.
namespace TextBound {
inline constexpr std::size_t PlaceholderName = 20;
inline constexpr std::size_t PlaceholderValue = 50;
inline constexpr std::size_t TemplateName = 30;
inline constexpr std::size_t TableName = 50;
inline constexpr std::size_t MethodName = 30;
inline constexpr std::size_t MethodKind = 9;
inline constexpr std::size_t MethodDetail = 255;
inline constexpr std::size_t MethodFileLine = 255;
inline constexpr std::size_t ComponentName = 30;
// Columns 1 to 30 of a text template or description line hold the name.
inline constexpr std::size_t NameColumn = 30;
} // namespace TextBound
