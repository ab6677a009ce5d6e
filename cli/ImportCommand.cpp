#include "cli/ImportCommand.h"

#include "cli/Cli.h"
#include "pascal/DescriptionWriter.h"
#include "pascal/PascalImport.h"
#include "platform/InOutError.h"
#include "platform/SafeWrite.h"
#include "typeinfo/ClassDescription.h"

#include <filesystem>
#include <ostream>

namespace {

pascal::Mode modeNamed(const std::string &name)
{
    if (name == "objfpc")
        return pascal::Mode::ObjFpc;
    if (name == "delphi")
        return pascal::Mode::Delphi;
    if (name == "tp")
        return pascal::Mode::Tp;
    return pascal::Mode::Fpc;
}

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

int importUnits(const ImportOptions &options, std::ostream &out, std::ostream &err)
{
    pascal::ImportSettings settings;
    settings.files = options.files;
    settings.unitFolders = options.units;
    settings.includeFolders = options.includes;
    settings.defines = options.defines;
    settings.mode = modeNamed(options.mode);
    settings.classes = options.classes;
    pascal::DiskFiles disk;
    pascal::ImportResult result = pascal::importClasses(settings, disk);
    for (const pascal::ImportMessage &message : result.messages)
        err << message.formatted() << '\n';
    if (options.listOpened)
        for (const std::string &path : result.opened)
            out << path << '\n';

    // Every file written is read back as the tool reads it.
    struct Planned {
        std::string path;
        std::string bytes;
    };
    std::vector<Planned> planned;
    bool failed = result.stopped;
    std::vector<pascal::ImportedClass> written;
    for (const pascal::ImportedClass &imported : result.classes) {
        const pascal::OutputFile file = pascal::classInfoFile(imported);
        const ClassDescription back = parseClassDescription(file.bytes);
        if (!back.accepted() || !sameClass(back.info, imported.info)) {
            err << imported.sourcePath << ": error: " << imported.info.TypeName
                << " cannot be written as a description: "
                << (back.accepted() ? std::string("it does not read back the same") : back.problem)
                << '\n';
            failed = true;
            continue;
        }
        planned.push_back({inFolder(options.out, file.name), file.bytes});
        written.push_back(imported);
    }
    if (!options.templates.empty()) {
        std::vector<std::string> skipped;
        for (const pascal::OutputFile &file : pascal::templateFiles(written, skipped))
            planned.push_back({inFolder(options.templates, file.name), file.bytes});
        for (const std::string &name : skipped)
            err << "larkspindle-cli: warning: " << name
                << " is longer than the 30 columns of a template's name; left out of the "
                   "templates\n";
    }

    std::vector<std::string> inTheWay;
    for (const Planned &file : planned) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(file.path, ec)))
            inTheWay.push_back(file.path);
    }
    if (!inTheWay.empty() && !options.force) {
        for (const std::string &path : inTheWay)
            err << "larkspindle-cli: error: " << path
                << " exists; nothing was written (--force replaces it)\n";
        return cli_exit::Failed;
    }
    for (const std::string &folder : {options.out, options.templates}) {
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::create_directories(folder, ec);
    }
    for (const Planned &file : planned) {
        try {
            writeFileSafely(file.path, file.bytes);
        } catch (const InOutError &e) {
            err << file.path << ": error: " << e.what() << '\n';
            failed = true;
        }
    }
    return failed ? cli_exit::Failed : cli_exit::Done;
}
