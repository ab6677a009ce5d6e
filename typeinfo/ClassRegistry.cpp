#include "typeinfo/ClassRegistry.h"

#include "platform/AsciiText.h"
#include "platform/InOutError.h"
#include "platform/RegularFile.h"
#include "typeinfo/ClassDescription.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view DescriptionSuffix = ".classinfo";

std::string inFolder(const std::string &folder, const std::string &name)
{
    // Avoids a doubled separator: "dir/" and "dir" both give "dir/a.classinfo".
    return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

// Regular files (links followed) named *.classinfo, in byte order of their
// names. Nothing else is opened, so a pipe in the folder cannot block.
std::vector<std::string> descriptionFilesIn(const std::string &folder)
{
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    std::vector<std::string> names;
    // Stepping with increment(ec) ends the loop on the first error; ec is also set if the
    // constructor could not open the folder.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        // The suffix is tested first, and an entry whose type cannot be found is skipped rather
        // than failing the listing.
        if (name.ends_with(DescriptionSuffix) && fs::is_regular_file(it->path(), typeError))
            names.push_back(std::move(name));
    }
    if (ec)
        throw InOutError::fromErrno(ec.value());
    // Plain string order is byte order, so "B.classinfo" comes before "a.classinfo"; this order
    // decides which file wins a name clash.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

ClassRegistry::ClassRegistry(std::vector<const ClassTypeInfo *> builtIn)
    : m_classes(std::move(builtIn))
{
}

const ClassTypeInfo *ClassRegistry::find(std::string_view typeName) const
{
    for (const ClassTypeInfo *info : m_classes)
        if (ascii::equalsNoCase(info->TypeName, typeName))
            return info;
    return nullptr;
}

void ClassRegistry::readDescriptions(const std::string &path, std::vector<std::string> &rejections)
{
    std::error_code ec;
    // When the type of the path cannot be found, is_directory returns false, so the path goes to
    // readFile, which reports the read failure.
    if (fs::is_directory(path, ec))
        readFolder(path, rejections);
    else
        readFile(path, rejections);
}

void ClassRegistry::readClassesFolder(const std::string &toolFolder,
                                      std::vector<std::string> &rejections)
{
    // "/opt/tool/" becomes "/opt/tool/classes".
    const std::string folder = toolFolder + "classes";
    std::error_code ec;
    if (fs::is_directory(folder, ec))
        readFolder(folder, rejections);
}

void ClassRegistry::readFolder(const std::string &folder, std::vector<std::string> &rejections)
{
    std::vector<std::string> names;
    try {
        names = descriptionFilesIn(folder);
    } catch (const InOutError &e) {
        rejections.push_back(rejectionMessage(folder, 0, e.what()));
        return;
    }
    for (const std::string &name : names)
        readFile(inFolder(folder, name), rejections);
}

void ClassRegistry::readFile(const std::string &path, std::vector<std::string> &rejections)
{
    std::error_code ec;
    const fs::path realPath = fs::canonical(path, ec);
    // If canonical fails, for example on a missing file, nothing is recorded and the read below
    // reports the error. The path is recorded before parsing, so a rejected file is not retried
    // either.
    if (!ec && !m_readFiles.insert(realPath.string()).second)
        return;

    std::string bytes;
    try {
        bytes = readRegularFile(path);
    } catch (const InOutError &e) {
        rejections.push_back(rejectionMessage(path, 0, e.what()));
        return;
    }
    ClassDescription description = parseClassDescription(bytes);
    if (!description.accepted()) {
        rejections.push_back(rejectionMessage(path, description.problemLine, description.problem));
        return;
    }
    // find ignores letter case, so "tbutton" clashes with a built-in "TButton". Among files, the
    // one read first keeps the name.
    if (find(description.info.TypeName)) {
        rejections.push_back(
            rejectionMessage(path, description.typeNameLine,
                             "class " + description.info.TypeName + " is already known"));
        return;
    }
    // Each class is held by its own unique_ptr, so its address stays fixed while m_described
    // grows, and the pointer in m_classes stays valid.
    m_described.push_back(std::make_unique<const ClassTypeInfo>(std::move(description.info)));
    m_classes.push_back(m_described.back().get());
}
