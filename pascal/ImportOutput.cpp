#include "pascal/ImportOutput.h"

#include "pascal/DescriptionWriter.h"
#include "platform/SafeWrite.h"
#include "platform/SpinningWait.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace pascal {

namespace {

std::string inFolder(const std::string &folder, const std::string &name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
#ifdef _WIN32
    if (folder.back() == '\\' || folder.back() == ':')
        return folder + name;
    return folder + '\\' + name;
#else
    return folder + '/' + name;
#endif
}

std::string folderPart(const std::string &path)
{
    return std::filesystem::path(path).parent_path().string();
}

constexpr std::size_t NameLimit = 255;
constexpr std::size_t PropertyLimit = 32767;

// What a description cannot hold, or empty. The names are identifiers and
// unit names as the reader takes them; only their lengths and the count can
// be out of its bounds.
std::string beyondDescription(const ClassTypeInfo &info)
{
    // The first name too long, in the order the file holds them.
    std::string_view tooLong;
    const auto check = [&tooLong](std::string_view name) {
        if (tooLong.empty() && name.size() > NameLimit)
            tooLong = name;
    };
    check(info.TypeName);
    check(info.UnitName);
    for (const std::string &parent : info.Parents)
        check(parent);
    for (const PropInfo &prop : info.Props) {
        check(prop.Name);
        check(prop.PropTypeName);
    }
    if (!tooLong.empty())
        return "longer than 255 characters: " + std::string(tooLong.substr(0, 40)) + "...";
    if (info.Props.size() > PropertyLimit)
        return "more than 32767 properties";
    // An ancestor that was not found stands as written, maybe with its unit.
    for (const std::string &parent : info.Parents)
        if (parent.find('.') != std::string::npos)
            return "not an identifier: " + parent;
    return {};
}

} // namespace

std::optional<PlannedFile> classFile(const ImportedClass &imported, const std::string &classFolder)
{
    if (!beyondDescription(imported.info).empty())
        return std::nullopt;
    OutputFile file = classInfoFile(imported);
    return PlannedFile{inFolder(classFolder, file.name), std::move(file.bytes)};
}

ImportPlan planImport(const ImportResult &result, const std::string &classFolder,
                      const std::string &templateFolder, bool descriptionsWritten)
{
    ImportPlan plan;
    std::vector<const ImportedClass *> written;
    for (const ImportedClass &imported : result.classes) {
        const std::string problem = beyondDescription(imported.info);
        if (!problem.empty()) {
            plan.problems.push_back(imported.sourcePath + ":" + std::to_string(imported.line) +
                                    ":" + std::to_string(imported.column) +
                                    ": warning: " + imported.info.TypeName.substr(0, 40) +
                                    " is not written: a description cannot hold it, " + problem);
            continue;
        }
        if (!descriptionsWritten)
            plan.files.push_back(*classFile(imported, classFolder));
        plan.written.push_back(imported.info.TypeName);
        written.push_back(&imported);
    }
    if (!templateFolder.empty())
        for (OutputFile &file : templateFiles(written, plan.skippedNames))
            plan.files.push_back({inFolder(templateFolder, file.name), std::move(file.bytes)});
    return plan;
}

std::vector<std::string> filesInTheWay(const ImportPlan &plan)
{
    // Nothing stands in a folder that is not there, as in a first import: its
    // files need no look each.
    std::map<std::string, bool> folderThere;
    std::vector<std::string> paths;
    for (const PlannedFile &file : plan.files) {
        const std::string folder = folderPart(file.path);
        auto known = folderThere.find(folder);
        if (known == folderThere.end()) {
            std::error_code ec;
            known =
                folderThere.emplace(folder, folder.empty() || std::filesystem::exists(folder, ec))
                    .first;
        }
        std::error_code ec;
        if (known->second &&
            std::filesystem::exists(std::filesystem::symlink_status(file.path, ec)))
            paths.push_back(file.path);
    }
    return paths;
}

EarlyClassFiles::EarlyClassFiles(const std::string &classFolder, const std::string &templateFolder)
    : m_classFolder(classFolder)
{
    const auto absent = [](const std::string &folder) {
        std::error_code ec;
        return std::filesystem::symlink_status(folder, ec).type() ==
               std::filesystem::file_type::not_found;
    };
    m_active = !classFolder.empty() && absent(classFolder) &&
               (templateFolder.empty() || absent(templateFolder));
}

EarlyClassFiles::~EarlyClassFiles()
{
    abandon();
}

void EarlyClassFiles::abandon()
{
    std::unique_lock lock(m_mutex);
    m_queue.clear();
    m_finishing = true;
    m_events.fetch_add(1, std::memory_order_release);
    waitForOtherWriters(lock);
}

void EarlyClassFiles::add(const ImportedClass &imported)
{
    bool wake;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(&imported);
        wake = m_sleepingWriters > 0;
    }
    m_events.fetch_add(1, std::memory_order_release);
    if (wake)
        m_changed.notify_all();
}

void EarlyClassFiles::writeQueued(const std::atomic<bool> *stop)
{
    std::unique_lock lock(m_mutex);
    while (!m_queue.empty() && !m_writing && !m_failed && !(stop && stop->load()))
        writeFirst(lock);
}

bool EarlyClassFiles::writeOne()
{
    std::unique_lock lock(m_mutex);
    if (m_queue.empty() || m_writing || m_failed || m_finishing)
        return false;
    writeFirst(lock);
    return true;
}

void EarlyClassFiles::writeUntil(const std::atomic<bool> &ending)
{
    std::unique_lock lock(m_mutex);
    ++m_waitingWriters;
    while (!m_finishing && !m_failed && !ending.load()) {
        if (!m_queue.empty() && !m_writing) {
            writeFirst(lock);
            continue;
        }
        // The next class mostly comes soon: the thread spins a while rather
        // than sleeps, as the system may take long to wake a thread on a
        // machine of few cores shared with others.
        const unsigned seen = m_events.load(std::memory_order_acquire);
        const auto spinUntil = std::chrono::steady_clock::now() + SpinBeforeSleep;
        lock.unlock();
        while (m_events.load(std::memory_order_acquire) == seen && !ending.load() &&
               std::chrono::steady_clock::now() < spinUntil)
            std::this_thread::yield();
        lock.lock();
        // Ending, the thread leaves at once: finish may be waiting for that.
        if (m_events.load(std::memory_order_acquire) == seen && !ending.load()) {
            ++m_sleepingWriters; // add wakes it; ending is looked at now and then
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
            --m_sleepingWriters;
        }
    }
    --m_waitingWriters;
    m_events.fetch_add(1, std::memory_order_release);
    m_changed.notify_all();
}

// Called with the lock held, which is let go while the file is written.
void EarlyClassFiles::writeFirst(std::unique_lock<std::mutex> &lock)
{
    const ImportedClass &imported = *m_queue.front();
    m_queue.pop_front();
    m_writing = true;
    lock.unlock();
    // The bytes are made here too, off the import's thread.
    std::optional<PlannedFile> file = classFile(imported, m_classFolder);
    bool inTheWay = false;
    std::exception_ptr failure;
    try {
        if (file && !m_folderMade) {
            std::error_code ec;
            std::filesystem::create_directories(m_classFolder, ec);
            m_folderMade = true;
        }
        inTheWay = file && !writeNewFile(file->path, file->bytes);
    } catch (...) {
        failure = std::current_exception();
    }
    lock.lock();
    m_writing = false;
    m_events.fetch_add(1, std::memory_order_release);
    if (inTheWay)
        m_inTheWay.push_back(std::move(*file));
    if (failure) {
        m_failure = failure;
        m_failed = true;
    }
    m_changed.notify_all(); // a thread that waits for the write to end
}

// Called with the lock held and m_finishing set: a write under way ends,
// and a thread in writeUntil leaves it.
void EarlyClassFiles::waitForOtherWriters(std::unique_lock<std::mutex> &lock)
{
    m_changed.notify_all();
    waitSpinningFirst(lock, m_changed, m_events,
                      [this] { return !m_writing && m_waitingWriters == 0; });
}

void EarlyClassFiles::finish(ImportPlan &plan)
{
    if (!m_active)
        return;
    std::unique_lock lock(m_mutex);
    m_finishing = true;
    m_events.fetch_add(1, std::memory_order_release);
    for (;;) {
        // A write takes some microseconds.
        waitSpinningFirst(lock, m_changed, m_events, [this] { return !m_writing; });
        if (m_queue.empty() || m_failed)
            break;
        writeFirst(lock);
    }
    waitForOtherWriters(lock);
    if (m_failure)
        std::rethrow_exception(m_failure);
    plan.files.insert(plan.files.begin(), std::make_move_iterator(m_inTheWay.begin()),
                      std::make_move_iterator(m_inTheWay.end()));
}

void writeImport(const ImportPlan &plan)
{
    std::set<std::string> made; // the files go to two folders at most
    for (const PlannedFile &file : plan.files) {
        const std::string folder = folderPart(file.path);
        if (!folder.empty() && made.insert(folder).second) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
        }
        // Only a file that stands there needs the temporary file and its sync:
        // a new one has nothing to lose, and an import writes hundreds.
        if (!writeNewFile(file.path, file.bytes))
            writeFileSafely(file.path, file.bytes);
    }
}

} // namespace pascal
