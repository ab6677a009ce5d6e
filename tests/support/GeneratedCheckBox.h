#pragma once

#include "components/nimbocheckbox/NimboCheckBoxTypeInfo.h"
#include "generation/GenerationRun.h"
#include "generation/GenerationTables.h"
#include "generation/PresetAnswers.h"
#include "settings/Settings.h"

#include <string>

// Writes the topic file of the built-in check box from the templates of the
// folder (with its trailing separator), with every section and its events,
// as the Generate dialog would with all three boxes ticked.
inline GenerationEnd generateCheckBoxTopics(const std::string &templateFolder,
                                            const std::string &rtf)
{
    ToolSettings settings;
    LoadSettings(settings, templateFolder);
    PresetAnswers answers(templateFolder + "nimbocheckbox.txt", rtf,
                          GenerationChoice{{}, {}, {true, true, true}});
    GenerationTables tables;
    return runGeneration(tables, settings, nimboCheckBoxTypeInfo(), "", answers).end;
}
