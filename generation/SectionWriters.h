#pragma once

#include "generation/GenerationTables.h"

#include <string>

struct ToolSettings;

// The seven writers that together write the RTF topic file, called in this
// order. WriteMainPage creates the file empty before it opens anything else;
// the others append to it and fail when it does not exist. Each reads its RTF
// template from the settings, replaces the placeholders of every line it
// copies and closes every file it opened before it returns, also when it
// fails; the file keeps what was written before a failure. Every failure is
// an InOutError ("File not found" for a missing template).

// The main page: every template line with "_CompDescription_" and
// "_CompNote_" of the ShortName.
void WriteMainPage(const GenerationTables &tables, const ToolSettings &settings,
                   const std::string &rtfPath);

// Lists: template lines 1 to 4 are the header, line 5 the item line written
// once per entry, then the trailer lines, copied without any replacement
// (four for the property list, two for the method and event lists). Missing
// lines are empty, lines after the trailer are never read.
void WritePropertyList(const GenerationTables &tables, const ToolSettings &settings,
                       const std::string &rtfPath);
void WriteMethodList(const GenerationTables &tables, const ToolSettings &settings,
                     const std::string &rtfPath);
void WriteEventList(const GenerationTables &tables, const ToolSettings &settings,
                    const std::string &rtfPath);

// Pages: the whole page template once per entry, opened anew each time and not
// at all for an empty table, each page followed by PageSeparatorLine or, after
// the last page of the file, by the two closing lines. Property and method
// pages are followed by one empty line, event pages by none. When no table
// has a page, WriteEventPages still writes the closing lines so that the file
// is a complete document.
void WritePropertyPages(const GenerationTables &tables, const ToolSettings &settings,
                        const std::string &rtfPath);
void WriteMethodPages(const GenerationTables &tables, const ToolSettings &settings,
                      const std::string &rtfPath);
void WriteEventPages(const GenerationTables &tables, const ToolSettings &settings,
                     const std::string &rtfPath);
