#pragma once

#include <string>

// The twelve paths the tool keeps in its settings file, in the order in which
// they are loaded and saved.
struct ToolSettings {
    std::string HelpCompiler;
    std::string HtmlHelpCompiler; // empty: chmcmd from PATH
    std::string PropertyTemplate;
    std::string MethodTemplate;
    std::string DescriptionTemplate;
    std::string PropertyListRtf;
    std::string PropertyPageRtf;
    std::string MethodListRtf;
    std::string MethodPageRtf;
    std::string EventListRtf;
    std::string EventPageRtf;
    std::string MainPageRtf;
};
