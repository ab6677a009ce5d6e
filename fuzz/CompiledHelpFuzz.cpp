// Reads arbitrary bytes as a compiled HTML Help file and checks it against a
// small project: the check must end and report what is wrong rather than
// throw or crash. libchm reads in a child process: its crashes, and the
// allocations of gigabytes it makes for some damaged tables (which the
// fuzzer's memory limit ends), come back as reported problems.
#include "FuzzInput.h"

#include "htmlhelp/CompiledHelpCheck.h"
#include "platform/InOutError.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The folder of the project the input is held against, written once per process.
const std::string &projectFolder()
{
    static const std::string folder = [] {
        const std::string path = fuzzFilePath("chm");
        std::filesystem::create_directories(path);
        for (const char *name : {"index.html", "style.css", "t-a.html", "f.hhc", "f.hhk"})
            std::ofstream(path + "/" + name, std::ios::binary) << name << "\n";
        return path;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string folder = projectFolder();
    {
        std::ofstream file(folder + "/f.chm", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    }
    CompiledHelpExpectation expected;
    expected.folder = folder;
    expected.chmFile = "f.chm";
    expected.files = {"index.html", "t-a.html", "style.css"};
    expected.contentsFile = "f.hhc";
    expected.indexFile = "f.hhk";
    expected.title = "Title";
    try {
        const std::vector<std::string> problems = checkCompiledHelp(expected);
        fuzzCheck(!problems.empty() || size > 0, "an empty file has problems");
        for (const std::string &problem : problems)
            fuzzCheck(!problem.empty(), "each problem says what is wrong");
    } catch (const InOutError &) {
        // Only a file of the project folder that cannot be read throws.
    }
    return 0;
}
