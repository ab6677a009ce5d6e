/*
 * Finds and reads the source files of a run, and keeps the table of those read. DiskFiles lists
 * each folder once and answers each lookup from that listing, exact letter case first, else any
 * case. One mutex guards its listings and the list of files opened, and listing lets it go while
 * the disk is read. SourceFiles numbers each file it adds and finds it again by the path it was
 * added under.
 */
#include "pascal/SourceFiles.h"

#include "pascal/PascalLexer.h"
#include "platform/AsciiText.h"
#include "platform/FolderNames.h"
#include "platform/RegularFile.h"

#include <algorithm>

namespace pascal {

// Keeps the trailing slash: "src/a.pas" gives "src/", and "a.pas" gives the empty string.
std::string folderOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Called with the lock held, which is let go while the folder is read: the
// other thread goes on meanwhile, and a folder the system no longer holds
// may take milliseconds to read. Where both threads read a folder at once,
// the listing kept first is the one used.
const DiskFiles::Listing &DiskFiles::listing(const std::string &folder,
                                             std::unique_lock<std::mutex> &lock)
{
    if (auto found = m_listings.find(folder); found != m_listings.end())
        return found->second;
    lock.unlock();
    Listing list;
    list.names = folderNames(folder.empty() ? "." : folder);
    list.firstByUpper.reserve(list.names.size());
    for (std::size_t i = 0; i < list.names.size(); ++i)
        list.firstByUpper.try_emplace(upperName(list.names[i]), i);
    lock.lock();
    // If the other thread stored this folder meanwhile, its listing stays and this one is dropped.
    // The reference stays valid because elements of an unordered_map do not move on rehash.
    return m_listings.try_emplace(folder, std::move(list)).first->second;
}

std::string DiskFiles::find(const std::string &folder, const std::string &name)
{
    // A name with folders of its own is looked for in its last folder.
    const std::size_t slash = name.rfind('/');
    // For folder "src/" and name "inc/a.inc", "src/inc/" is listed and "a.inc" is looked for.
    const std::string where =
        slash == std::string::npos ? std::string() : folder + name.substr(0, slash + 1);
    const std::string &in = where.empty() ? folder : where;
    const std::string_view base =
        std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1);
    // Names up to 256 bytes are upper-cased on the stack, longer ones into a string.
    char buffer[256];
    std::string longUpper;
    std::string_view upper;
    if (base.size() <= sizeof buffer) {
        std::transform(base.begin(), base.end(), buffer, ascii::upperChar);
        upper = std::string_view(buffer, base.size());
    } else {
        longUpper = upperName(base);
        upper = longUpper;
    }
    std::unique_lock lock(m_mutex);
    const Listing &list = listing(in, lock);
    auto same = list.firstByUpper.find(upper);
    if (same == list.firstByUpper.end())
        return {};
    const std::string &first = list.names[same->second];
    if (first == base)
        return in + first;
    // Else the whole folder is searched for the exact case, and the first match in any case is
    // used when there is none.
    const auto exact = std::find(list.names.begin(), list.names.end(), base);
    return in + (exact != list.names.end() ? *exact : first);
}

void DiskFiles::noteOpened(const std::string &path)
{
    const std::lock_guard lock(m_mutex);
    m_opened.push_back(path);
}

FileBytes DiskFiles::readBytes(const std::string &path)
{
    auto content = std::make_shared<const RegularFileContent>(path);
    const std::string_view bytes = content->bytes();
    return FileBytes(std::move(content), bytes);
}

FileBytes DiskFiles::read(const std::string &path)
{
    noteOpened(path);
    return readBytes(path);
}

std::vector<std::string> DiskFiles::opened() const
{
    const std::lock_guard lock(m_mutex);
    return m_opened;
}

std::uint32_t SourceFiles::add(const std::string &path, FileBytes bytes)
{
    // Each file sits behind its own unique_ptr, so a reference from file() stays valid while
    // m_files grows.
    auto file = std::make_unique<SourceFile>(SourceFile{path, folderOf(path), std::move(bytes)});
    const std::lock_guard lock(m_mutex);
    m_files.push_back(std::move(file));
    const auto index = static_cast<std::uint32_t>(m_files.size() - 1);
    // emplace leaves an existing entry alone: a path added twice is found at its first index.
    m_byPath.emplace(path, index);
    return index;
}

std::optional<std::uint32_t> SourceFiles::find(const std::string &path) const
{
    const std::lock_guard lock(m_mutex);
    auto found = m_byPath.find(path);
    if (found == m_byPath.end())
        return std::nullopt;
    return found->second;
}

const SourceFile &SourceFiles::file(std::uint32_t index) const
{
    const std::lock_guard lock(m_mutex);
    return *m_files[index];
}

std::size_t SourceFiles::size() const
{
    const std::lock_guard lock(m_mutex);
    return m_files.size();
}

} // namespace pascal
