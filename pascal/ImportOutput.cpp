#include "pascal/ImportOutput.h"

#include "pascal/DescriptionWriter.h"
#include "platform/SafeWrite.h"

#include <filesystem>

namespace pascal {

namespace {

std::string inFolder(const std::string &folder, const std::string &name)
{
    return (std::filesystem::path(folder) / name).string();
}

constexpr std::size_t NameLimit = 255;
constexpr std::size_t PropertyLimit = 32767;

// What a description cannot hold, or empty. The names are identifiers and
// unit names as the reader takes them; only their lengths and the count can
// be out of its bounds.
std::string beyondDescription(const ClassTypeInfo &info)
{
    std::vector<std::string_view> names{info.TypeName, info.UnitName};
    names.insert(names.end(), info.Parents.begin(), info.Parents.end());
    for (const PropInfo &prop : info.Props) {
        names.push_back(prop.Name);
        names.push_back(prop.PropTypeName);
    }
    for (std::string_view name : names)
        if (name.size() > NameLimit)
            return "longer than 255 characters: " + std::string(name.substr(0, 40)) + "...";
    if (info.Props.size() > PropertyLimit)
        return "more than 32767 properties";
    // An ancestor that was not found stands as written, maybe with its unit.
    for (const std::string &parent : info.Parents)
        if (parent.find('.') != std::string::npos)
            return "not an identifier: " + parent;
    return {};
}

} // namespace

ImportPlan planImport(const ImportResult &result, const std::string &classFolder,
                      const std::string &templateFolder)
{
    ImportPlan plan;
    std::vector<ImportedClass> written;
    for (const ImportedClass &imported : result.classes) {
        const std::string problem = beyondDescription(imported.info);
        if (!problem.empty()) {
            plan.problems.push_back(imported.sourcePath + ":" + std::to_string(imported.line) +
                                    ":" + std::to_string(imported.column) +
                                    ": warning: " + imported.info.TypeName.substr(0, 40) +
                                    " is not written: a description cannot hold it, " + problem);
            continue;
        }
        const OutputFile file = classInfoFile(imported);
        plan.files.push_back({inFolder(classFolder, file.name), file.bytes});
        plan.written.push_back(imported.info.TypeName);
        written.push_back(imported);
    }
    if (!templateFolder.empty())
        for (const OutputFile &file : templateFiles(written, plan.skippedNames))
            plan.files.push_back({inFolder(templateFolder, file.name), file.bytes});
    return plan;
}

std::vector<std::string> filesInTheWay(const ImportPlan &plan)
{
    std::vector<std::string> paths;
    for (const PlannedFile &file : plan.files) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(file.path, ec)))
            paths.push_back(file.path);
    }
    return paths;
}

void writeImport(const ImportPlan &plan)
{
    for (const PlannedFile &file : plan.files) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::path(file.path).parent_path();
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
        // Only a file that stands there needs the temporary file and its sync:
        // a new one has nothing to lose, and an import writes hundreds.
        std::error_code exists;
        if (std::filesystem::exists(std::filesystem::symlink_status(file.path, exists)))
            writeFileSafely(file.path, file.bytes);
        else
            replaceFile(file.path, file.bytes);
    }
}

} // namespace pascal
