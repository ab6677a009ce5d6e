#include "cli/ImportCommand.h"

#include "cli/Cli.h"
#include "pascal/ImportOutput.h"
#include "pascal/PascalImport.h"
#include "platform/InOutError.h"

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
    settings.comments = !options.templates.empty();
    pascal::DiskFiles disk;
    const pascal::ImportResult result = pascal::importClasses(settings, disk);
    for (const pascal::ImportMessage &message : result.messages)
        err << message.formatted() << '\n';
    if (options.listOpened)
        for (const std::string &path : result.opened)
            out << path << '\n';

    const pascal::ImportPlan plan = pascal::planImport(result, options.out, options.templates);
    for (const std::string &problem : plan.problems)
        err << problem << '\n';
    for (const std::string &name : plan.skippedNames)
        err << "larkspindle-cli: warning: " << name
            << " is longer than the 30 columns of a template's name; left out of the "
               "templates\n";
    const std::vector<std::string> inTheWay = pascal::filesInTheWay(plan);
    if (!inTheWay.empty() && !options.force) {
        for (const std::string &path : inTheWay)
            err << "larkspindle-cli: error: " << path
                << " exists; nothing was written (--force replaces it)\n";
        return cli_exit::Failed;
    }
    pascal::writeImport(plan); // a failure is reported by the command line as any other
    return result.stopped ? cli_exit::Failed : cli_exit::Done;
}
