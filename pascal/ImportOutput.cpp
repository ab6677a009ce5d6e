#include "pascal/ImportOutput.h"

#include "pascal/DescriptionWriter.h"
#include "platform/SafeWrite.h"
#include "platform/WholeFile.h"
#include "typeinfo/ClassDescription.h"

#include <filesystem>

namespace pascal {

namespace {

std::string inFolder(const std::string &folder, const std::string &name)
{
    return (std::filesystem::path(folder) / name).string();
}

bool sameClass(const ClassTypeInfo &a, const ClassTypeInfo &b)
{
    if (a.TypeName != b.TypeName || a.UnitName != b.UnitName || a.Parents != b.Parents ||
        a.Props.size() != b.Props.size())
        return false;
    for (std::size_t i = 0; i < a.Props.size(); ++i)
        if (a.Props[i].Name != b.Props[i].Name ||
            a.Props[i].PropTypeName != b.Props[i].PropTypeName ||
            a.Props[i].PropTypeKind != b.Props[i].PropTypeKind)
            return false;
    return true;
}

} // namespace

ImportPlan planImport(const ImportResult &result, const std::string &classFolder,
                      const std::string &templateFolder)
{
    ImportPlan plan;
    std::vector<ImportedClass> written;
    for (const ImportedClass &imported : result.classes) {
        const OutputFile file = classInfoFile(imported);
        const ClassDescription back = parseClassDescription(file.bytes);
        if (!back.accepted() || !sameClass(back.info, imported.info)) {
            plan.problems.push_back(
                imported.sourcePath + ": error: " + imported.info.TypeName +
                " cannot be written as a description: " +
                (back.accepted() ? std::string("it does not read back the same") : back.problem));
            continue;
        }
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
            writeWholeFile(file.path, file.bytes);
    }
}

} // namespace pascal
