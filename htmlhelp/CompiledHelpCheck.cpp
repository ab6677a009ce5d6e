#include "htmlhelp/CompiledHelpCheck.h"

#include "platform/IsolatedRun.h"
#include "platform/RegularFile.h"

#include <chm_lib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

namespace {

struct CloseChm {
    void operator()(chmFile *file) const { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, CloseChm>;

std::string inFolder(const std::string &folder, const std::string &name)
{
    return (std::filesystem::path(folder) / name).string();
}

// The object of that exact name. libchm's lookup ignores letter case, and
// a name that differs in case is a page that a viewer does not find on a
// system that minds it. The lookup goes through the directory's index:
// chmcmd's directory of a large file names a first listing chunk after the
// real one, so walking the listing (chm_enumerate) misses objects.
std::optional<chmUnitInfo> objectNamed(chmFile *file, const std::string &path)
{
    chmUnitInfo info{};
    if (path.size() > CHM_MAX_PATHLEN ||
        chm_resolve_object(file, path.c_str(), &info) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    if (path != info.path)
        return std::nullopt;
    return info;
}

// The #SYSTEM record is a few hundred bytes; a length far beyond is a
// damaged directory, not a record to read into memory.
constexpr LONGUINT64 largestSystemRecord = 1 << 20;

// The whole object, or nothing when libchm cannot give all of it. The
// caller bounds the length: the directory may claim any.
std::optional<std::string> contentOf(chmFile *file, chmUnitInfo info)
{
    std::string bytes(static_cast<std::size_t>(info.length), '\0');
    LONGUINT64 done = 0;
    while (done < info.length) {
        const LONGINT64 got =
            chm_retrieve_object(file, &info, reinterpret_cast<unsigned char *>(bytes.data() + done),
                                done, static_cast<LONGINT64>(info.length - done));
        if (got <= 0)
            return std::nullopt;
        done += static_cast<LONGUINT64>(got);
    }
    return bytes;
}

// The entries of #SYSTEM: a 4-byte version, then records of a 16-bit code,
// a 16-bit length and that many bytes. Texts end at their first NUL.
struct SystemRecord {
    std::optional<std::string> contentsFile; // code 0
    std::optional<std::string> indexFile;    // code 1
    std::optional<std::string> title;        // code 3
    bool cutShort = false;
};

std::uint16_t word16(std::string_view bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

SystemRecord readSystem(std::string_view bytes)
{
    SystemRecord record;
    std::size_t at = 4;
    if (bytes.size() < at) {
        record.cutShort = true;
        return record;
    }
    while (at < bytes.size()) {
        if (bytes.size() - at < 4) {
            record.cutShort = true;
            break;
        }
        const std::uint16_t code = word16(bytes, at);
        const std::size_t length = word16(bytes, at + 2);
        at += 4;
        if (bytes.size() - at < length) {
            record.cutShort = true;
            break;
        }
        std::string_view data = bytes.substr(at, length);
        data = data.substr(0, data.find('\0'));
        at += length;
        if (code == 0)
            record.contentsFile.emplace(data);
        else if (code == 1)
            record.indexFile.emplace(data);
        else if (code == 3)
            record.title.emplace(data);
    }
    return record;
}

void checkNamed(std::vector<std::string> &problems, const std::optional<std::string> &named,
                const std::string &expected, std::string_view what)
{
    if (!named)
        problems.push_back("names no " + std::string(what));
    else if (*named != expected)
        problems.push_back("names " + std::string(what) + " \"" + *named + "\", not \"" + expected +
                           "\"");
}

// What is wrong with the archive at path, against the files as read.
std::vector<std::string>
archiveProblems(const std::string &path,
                const std::vector<std::pair<std::string, std::string>> &held,
                const CompiledHelpExpectation &expected)
{
    const ChmHandle file(chm_open(path.c_str()));
    if (!file)
        return {"cannot be read as HTML Help"};
    std::vector<std::string> problems;
    for (const auto &[name, wanted] : held) {
        const std::optional<chmUnitInfo> info = objectNamed(file.get(), "/" + name);
        if (!info) {
            problems.push_back(name + " is missing");
            continue;
        }
        if (info->length != wanted.size()) {
            problems.push_back(name + " differs from " + inFolder(expected.folder, name) + " (" +
                               std::to_string(info->length) + " bytes, not " +
                               std::to_string(wanted.size()) + ")");
            continue;
        }
        const std::optional<std::string> bytes = contentOf(file.get(), *info);
        if (!bytes)
            problems.push_back(name + " cannot be read");
        else if (*bytes != wanted)
            problems.push_back(name + " differs from " + inFolder(expected.folder, name));
    }

    const std::optional<chmUnitInfo> systemInfo = objectNamed(file.get(), "/#SYSTEM");
    const std::optional<std::string> system =
        systemInfo && systemInfo->length <= largestSystemRecord ? contentOf(file.get(), *systemInfo)
                                                                : std::nullopt;
    if (!system) {
        problems.push_back("has no #SYSTEM record");
        return problems;
    }
    const SystemRecord record = readSystem(*system);
    if (record.cutShort)
        problems.push_back("its #SYSTEM record is cut short");
    checkNamed(problems, record.contentsFile, expected.contentsFile, "contents file");
    checkNamed(problems, record.indexFile, expected.indexFile, "index file");
    checkNamed(problems, record.title, expected.title, "title");
    return problems;
}

} // namespace

std::vector<std::string> checkCompiledHelp(const CompiledHelpExpectation &expected)
{
    const std::string path = inFolder(expected.folder, expected.chmFile);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return {"was not made"};
    if (!std::filesystem::is_regular_file(status))
        return {"is not a file"};
    if (std::filesystem::file_size(path, error) == 0)
        return {"is empty (0 bytes)"};

    // Read here, where a failure is the tool's error to raise.
    std::vector<std::pair<std::string, std::string>> held;
    held.reserve(expected.files.size() + 2);
    for (const std::string &name : expected.files)
        held.emplace_back(name, readRegularFile(inFolder(expected.folder, name)));
    for (const std::string *name : {&expected.contentsFile, &expected.indexFile})
        held.emplace_back(*name, readRegularFile(inFolder(expected.folder, *name)));

    // libchm trusts the file's directory and tables: a damaged file can make
    // it divide by zero or read astray, which must not end the tool.
    const IsolatedOutcome outcome =
        runIsolated([&] { return archiveProblems(path, held, expected); });
    if (outcome.finished)
        return outcome.lines;
    if (outcome.signal != 0)
        return {"cannot be read as HTML Help (libchm stopped with signal " +
                std::to_string(outcome.signal) + ")"};
    return {"could not be checked (the check ended with status " +
            std::to_string(outcome.exitStatus) + ")"};
}
