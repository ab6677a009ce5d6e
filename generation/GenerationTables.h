#pragma once

#include <cstddef>
#include <string>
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

using TemplateTable = std::vector<TemplateEntry>;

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
