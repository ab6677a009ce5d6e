#pragma once

#include "generation/GenerationQuestions.h"
#include "generation/GenerationRun.h"

#include <optional>
#include <string>

// Answers given before the run starts, as the command-line tool takes them
// from its arguments; the proposed names are not looked at.
class PresetAnswers : public GenerationQuestions {
public:
    PresetAnswers(std::optional<std::string> methodFile, std::optional<std::string> rtfFile,
                  GenerationChoice choice);

    std::optional<std::string> methodFile(const std::string &proposedName) override;
    std::optional<std::string> rtfFile(const std::string &proposedName) override;
    void choose(const GenerationTables &tables, const WriteChoice &write) override;

private:
    std::optional<std::string> m_methodFile;
    std::optional<std::string> m_rtfFile;
    GenerationChoice m_choice;
};
