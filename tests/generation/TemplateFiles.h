#pragma once

#include "generation/GenerationTables.h"
#include "generation/Placeholders.h"
#include "settings/ToolSettings.h"
#include "support/TempDir.h"

#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

inline void PrintTo(const TemplateEntry &e, std::ostream *os)
{
    *os << "{\"" << e.Name << "\", \"" << e.Text << "\"}";
}

inline void PrintTo(const MethodEntry &e, std::ostream *os)
{
    *os << "{\"" << e.Name << "\", \"" << e.Kind << "\", \"" << e.Detail << "\"}";
}

// Lines joined with CR LF, each line ended.
inline std::string crlf(std::initializer_list<std::string_view> lines)
{
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// A name padded to the 30 columns of a text template's name column.
inline std::string nameColumn(std::string_view name)
{
    std::string column(name);
    column.resize(30, ' ');
    return column;
}

// Settings whose every template lies in one temporary folder, under names
// that tell which is which; nothing exists until a test writes it.
struct TemplateFolder {
    TempDir dir;
    ToolSettings settings;
    std::string rtf = dir.file("topic.rtf");

    TemplateFolder()
    {
        settings.PropertyTemplate = dir.file("properties.txt");
        settings.MethodTemplate = dir.file("methods.txt");
        settings.DescriptionTemplate = dir.file("descriptions.txt");
        settings.PropertyListRtf = dir.file("property-list.rtf");
        settings.PropertyPageRtf = dir.file("property-page.rtf");
        settings.MethodListRtf = dir.file("method-list.rtf");
        settings.MethodPageRtf = dir.file("method-page.rtf");
        settings.EventListRtf = dir.file("event-list.rtf");
        settings.EventPageRtf = dir.file("event-page.rtf");
        settings.MainPageRtf = dir.file("main-page.rtf");
    }

    void write(const std::string &path, std::string_view bytes) const
    {
        dir.write(std::filesystem::path(path).filename().string(), bytes);
    }

    std::string rtfText() const { return readBytes(rtf); }
};

// Tables as a run for TNimboCheckBox leaves them before its class tables.
inline GenerationTables nimboTables()
{
    GenerationTables tables;
    FillPlaceholders(tables);
    tables.ComponentName = "TNimboCheckBox";
    tables.ShortName = "NimboCheckBox";
    setPlaceholderValue(tables, PlaceholderIndex::CompBitMap, "NimboCheckBox");
    setPlaceholderValue(tables, PlaceholderIndex::CompBitMapInc, "NimboCheckBox.bmp");
    setPlaceholderValue(tables, PlaceholderIndex::CompName, "TNimboCheckBox");
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, "NimboCheckBox");
    return tables;
}
