// Writes the topic file of a large described class from the shipped
// templates: the input of bench/topic_timing.sh. Arguments: the template
// folder, the RTF file to write, the number of properties.
#include "app/TypeInfo.h"
#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "platform/WholeFile.h"
#include "settings/Settings.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char **argv)
{
    // Any other argument count prints the usage and ends with status 2, which the catch below
    // never gives.
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_topic_file TEMPLATE_FOLDER/ OUT.rtf PROPERTIES\n");
        return 2;
    }
    try {
        const std::string rtf = argv[2];
        // std::stoi throws on text that is no number or out of range, reported below with status
        // 1; zero or a negative count gives no properties.
        const int count = std::stoi(argv[3]);
        ClassTypeInfo info;
        info.TypeName = "TBigBox";
        info.UnitName = "BigBox";
        std::string descriptions;
        for (int i = 0; i < count; ++i) {
            std::string name = "Property" + std::to_string(10000 + i);
            // Every tenth is an event: i = 9 gives OnEvent10009 of TNotifyEvent, kind tkMethod; i
            // = 0 gives Property10000, an Integer.
            const bool event = i % 10 == 9;
            if (event)
                name = "OnEvent" + std::to_string(10000 + i);
            info.Props.push_back({name, event ? "TNotifyEvent" : "Integer",
                                  event ? TTypeKind::tkMethod : TTypeKind::tkInteger});
            // Pads the name to 30 columns, so each line is that name column, the text, then CRLF.
            name.resize(30, ' ');
            descriptions += name + "What " + std::string(argv[3]) +
                            " properties of a described class say about themselves: a "
                            "sentence or two of plain text, some of it about its default, "
                            "some of it about what setting it repaints and what it leaves "
                            "alone, and a last remark on how it behaves while the component is "
                            "disabled, which makes a page of a realistic length.\r\n";
        }
        const std::string propertyTemplate = rtf + ".properties.txt";
        writeWholeFile(propertyTemplate, descriptions);

        ToolSettings settings;
        LoadSettings(settings, argv[1]);
        // Set after LoadSettings, so the settings file cannot replace the descriptions written
        // beside the RTF as OUT.rtf.properties.txt.
        settings.PropertyTemplate = propertyTemplate;
        RunRequest request;
        request.className = info.TypeName;
        request.classInfo = &info;
        request.rtfFile = rtf;
        request.sections = {true, true, true};
        GenerationTables tables;
        return GenerateTopicFile(tables, settings, request) ? 0 : 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
