/*
 * Returns answers fixed at construction: both file questions give the stored name, or its absence,
 * whatever name is proposed, and choose hands the stored choice to write once without looking at
 * the tables.
 */
#include "generation/PresetAnswers.h"

PresetAnswers::PresetAnswers(std::optional<std::string> methodFile,
                             std::optional<std::string> rtfFile, GenerationChoice choice)
    : m_methodFile(std::move(methodFile)), m_rtfFile(std::move(rtfFile)),
      m_choice(std::move(choice))
{
}

std::optional<std::string> PresetAnswers::methodFile(const std::string &)
{
    return m_methodFile;
}

std::optional<std::string> PresetAnswers::rtfFile(const std::string &)
{
    return m_rtfFile;
}

void PresetAnswers::choose(const GenerationTables &, const WriteChoice &write)
{
    write(m_choice);
}
