#include "htmlhelp/CompiledHelpCheck.h"

#include "platform/WholeFile.h"

#include <chm_lib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace {

struct CloseChm {
    void operator()(chmFile *file) const { chm_close(file); }
};
using ChmHandle = std::unique_ptr<chmFile, CloseChm>;

std::string inFolder(const std::string &folder, const std::string &name)
{
    return (std::filesystem::path(folder) / name).string();
}

// The objects of the archive by their exact names: libchm's own lookup
// ignores letter case, and a name that differs in case is a page the
// viewer does not find on a system that minds it.
std::unordered_map<std::string, chmUnitInfo> objectsOf(chmFile *file)
{
    std::unordered_map<std::string, chmUnitInfo> objects;
    chm_enumerate(
        file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_SPECIAL | CHM_ENUMERATE_FILES,
        [](chmFile *, chmUnitInfo *info, void *context) {
            auto &found = *static_cast<std::unordered_map<std::string, chmUnitInfo> *>(context);
            found.emplace(info->path, *info);
            return CHM_ENUMERATOR_CONTINUE;
        },
        &objects);
    return objects;
}

// The whole object, or nothing when libchm cannot give all of it.
std::optional<std::string> contentOf(chmFile *file, chmUnitInfo info)
{
    // A length no file of ours comes near is a damaged directory.
    constexpr LONGUINT64 largest = LONGUINT64{1} << 31;
    if (info.length > largest)
        return std::nullopt;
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

} // namespace

std::vector<std::string> checkCompiledHelp(const CompiledHelpExpectation &expected)
{
    std::vector<std::string> problems;
    const std::string path = inFolder(expected.folder, expected.chmFile);
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return {"was not made"};
    if (!std::filesystem::is_regular_file(status))
        return {"is not a file"};
    if (std::filesystem::file_size(path, error) == 0)
        return {"is empty (0 bytes)"};
    const ChmHandle file(chm_open(path.c_str()));
    if (!file)
        return {"cannot be read as HTML Help"};

    const std::unordered_map<std::string, chmUnitInfo> objects = objectsOf(file.get());
    const auto content = [&](const std::string &name) -> std::optional<std::string> {
        const auto found = objects.find(name);
        if (found == objects.end())
            return std::nullopt;
        return contentOf(file.get(), found->second);
    };

    std::vector<std::string> held = expected.files;
    held.push_back(expected.contentsFile);
    held.push_back(expected.indexFile);
    for (const std::string &name : held) {
        const std::string wanted = readWholeFile(inFolder(expected.folder, name));
        if (!objects.contains("/" + name)) {
            problems.push_back(name + " is missing");
            continue;
        }
        const std::optional<std::string> bytes = content("/" + name);
        if (!bytes)
            problems.push_back(name + " cannot be read");
        else if (*bytes != wanted)
            problems.push_back(name + " differs from " + inFolder(expected.folder, name));
    }

    const std::optional<std::string> system = content("/#SYSTEM");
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
