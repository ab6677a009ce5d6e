#include "generation/MethodFile.h"

#include "platform/AsciiText.h"
#include "platform/TextFile.h"

#include <string_view>

namespace {

constexpr std::size_t headerWordColumns = 9;

bool isHeaderLine(std::string_view line)
{
    // Only nine columns are tested: "procedureX: Integer" is a header too, with the name "X:
    // Integer". Kind keeps any padding, so "function " keeps its trailing space.
    const std::string word = ascii::trimControl(line.substr(0, headerWordColumns));
    return word == "procedure" || word == "function";
}

MethodEntry methodOfHeader(std::string_view line)
{
    // A header of nine characters or fewer gets an empty name.
    const std::string_view rest =
        line.size() > headerWordColumns ? line.substr(headerWordColumns) : std::string_view();
    return {ascii::cut(ascii::trimControl(rest), TextBound::MethodName),
            ascii::cut(line.substr(0, headerWordColumns), TextBound::MethodKind),
            {}};
}

} // namespace

void LoadMethodFile(GenerationTables &tables, const std::string &path)
{
    TextFileReader file(path);
    tables.MethodTable.clear();
    while (!file.eof()) {
        const std::string line = file.readLine(TextBound::MethodFileLine);
        if (isHeaderLine(line))
            tables.MethodTable.push_back(methodOfHeader(line));
        else if (!tables.MethodTable.empty())
            tables.MethodTable.back().Detail = ascii::cut(line, TextBound::MethodDetail);
    }
    file.close();
}
