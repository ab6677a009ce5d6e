#pragma once

#include <functional>
#include <optional>
#include <string>

struct GenerationChoice;
struct GenerationTables;

// What a generation run asks, in the order it asks it. The desktop tool
// answers with its dialogs, the command-line tool from its arguments.
class GenerationQuestions {
public:
    // Applies a choice to the tables and writes the RTF file.
    using WriteChoice = std::function<void(const GenerationChoice &)>;

    virtual ~GenerationQuestions() = default;

    // The method file to read; none runs without methods.
    virtual std::optional<std::string> methodFile(const std::string &proposedName) = 0;
    // The RTF file to write; none ends the run.
    virtual std::optional<std::string> rtfFile(const std::string &proposedName) = 0;
    // Shown the filled tables, confirms by calling write with the rows to
    // leave out and the sections, before returning; returning without
    // calling it cancels the run. The write happens inside the answer, so a
    // dialog can report a failing writer and still close as confirmed.
    virtual void choose(const GenerationTables &tables, const WriteChoice &write) = 0;
};
