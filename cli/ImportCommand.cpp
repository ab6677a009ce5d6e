#include "cli/ImportCommand.h"

#include "cli/Cli.h"
#include "cli/LostPageExit.h"
#include "pascal/ImportOutput.h"
#include "pascal/PascalImport.h"
#include "platform/HeapGrowth.h"
#include "platform/InOutError.h"
#include "platform/MappedFile.h"

#include <memory>
#include <ostream>
#include <string>

namespace {

// Units are mapped, not copied: the import reads little more than their
// interface parts. A page that another program's truncation takes away ends
// the command as a read error does.
class MappedUnits : public pascal::DiskFiles {
public:
    pascal::FileBytes read(const std::string &path) override
    {
        noteOpened(path);
        auto unit = std::make_shared<const WatchedFile>(path);
        if (!unit->lostPageExit.watching())
            return pascal::DiskFiles::readBytes(path);
        const std::string_view bytes = unit->file.bytes();
        return pascal::FileBytes(std::move(unit), bytes);
    }

private:
    struct WatchedFile {
        explicit WatchedFile(const std::string &path) : file(path), lostPageExit(file.bytes(), path)
        {
        }
        MappedFile file;
        LostPageExit lostPageExit;
    };
};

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
    // The units mapped and what was read from them are megabytes, which the
    // system would otherwise take back while the caller waits.
    cli_process::deferTeardown();
    // Reading the units of a large library takes megabytes on each thread.
    setHeapGrowthStep(std::size_t(8) << 20);
    pascal::ImportSettings settings;
    settings.files = options.files;
    settings.unitFolders = options.units;
    settings.includeFolders = options.includes;
    settings.defines = options.defines;
    settings.mode = modeNamed(options.mode);
    settings.classes = options.classes;
    settings.comments = !options.templates.empty();
    // The import's second thread is left to the system at the end (see
    // cli_process::release) and may still call the writer when this returns:
    // the writer stays too, and writes nothing more once this ends, however
    // it ends.
    const auto earlyFiles =
        std::make_shared<pascal::EarlyClassFiles>(options.out, options.templates);
    cli_process::release(earlyFiles);
    pascal::EarlyClassFiles &early = *earlyFiles;
    const struct AbandonAtEnd {
        pascal::EarlyClassFiles &files;
        ~AbandonAtEnd() { files.abandon(); }
    } abandonAtEnd{early};
    if (early.active()) {
        settings.onClass = [&early](const pascal::ImportedClass &imported) { early.add(imported); };
        settings.onReadAheadEnd = [&early](const std::atomic<bool> &ending) {
            early.writeUntil(ending);
        };
        settings.betweenReads = [&early](const std::atomic<bool> &ending) {
            early.writeQueued(&ending);
        };
        settings.whileWaiting = [&early] { return early.writeOne(); };
    }
    // What the import read and found stays for the system to take back at
    // the end, as cli_process::release says: the listings of the folders and
    // the classes are thousands of small pieces too.
    const auto disk = std::make_shared<MappedUnits>();
    cli_process::release(disk);
    const auto found =
        std::make_shared<const pascal::ImportResult>(pascal::importClasses(settings, *disk));
    cli_process::release(found);
    const pascal::ImportResult &result = *found;
    // In one piece: standard error writes each piece at once.
    std::string messages;
    for (const pascal::ImportMessage &message : result.messages)
        messages += message.formatted() + '\n';
    err << messages;
    if (options.listOpened)
        for (const std::string &path : result.opened)
            out << path << '\n';

    pascal::ImportPlan plan =
        pascal::planImport(result, options.out, options.templates, early.active());
    for (const std::string &problem : plan.problems)
        err << problem << '\n';
    for (const std::string &name : plan.skippedNames)
        err << "larkspindle-cli: warning: " << name
            << " is longer than the 30 columns of a template's name; left out of the "
               "templates\n";
    early.finish(plan); // a failure is reported by the command line as any other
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
