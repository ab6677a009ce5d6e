#pragma once

#include "pascal/PascalImport.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pascal {

struct PlannedFile {
    std::string path;
    std::string bytes;
};

// What an import writes: a description per class into the class folder and,
// when a template folder is given, the text templates and method files.
struct ImportPlan {
    std::vector<PlannedFile> files;
    std::vector<std::string> written;      // the classes, in order
    std::vector<std::string> problems;     // classes a description cannot hold, as messages
    std::vector<std::string> skippedNames; // too long for a template's name column
};

// A class whose names a description cannot hold (too long, or an ancestor
// not found that stands with its unit's name) is left out with a warning;
// the tests read every description back. Where EarlyClassFiles writes the
// descriptions, the plan holds the templates and method files only.
ImportPlan planImport(const ImportResult &result, const std::string &classFolder,
                      const std::string &templateFolder, bool descriptionsWritten = false);

// The description file of a class in the class folder; none where a
// description cannot hold the class (the plan says why).
std::optional<PlannedFile> classFile(const ImportedClass &imported, const std::string &classFolder);

// The descriptions of a first import, written while it runs. Into a class
// folder that is not there when the import begins, with no template folder
// that is, nothing can stand in the way: each class's file is written by
// the import's second thread, between the units it reads and once it has
// read them all, and what is left when the import ends by the thread that
// finishes. The rest of the plan is written after the import, as before.
class EarlyClassFiles {
public:
    EarlyClassFiles(const std::string &classFolder, const std::string &templateFolder);
    ~EarlyClassFiles();
    EarlyClassFiles(const EarlyClassFiles &) = delete;
    EarlyClassFiles &operator=(const EarlyClassFiles &) = delete;

    bool active() const { return m_active; }
    // Queues the class's description, in the order the classes come; the
    // class stays where it is until finish.
    void add(const ImportedClass &imported);
    // Writes the descriptions queued on the calling thread, those that come
    // meanwhile too, unless another is writing, or until stop turns true:
    // the import's second thread does between units, in preference to units
    // that the import may not need.
    void writeQueued(const std::atomic<bool> *stop = nullptr);
    // Writes the descriptions as they come on the calling thread, until
    // ending turns true or finish begins: the import's second thread does
    // once it has read all units.
    void writeUntil(const std::atomic<bool> &ending);
    // Writes the first description queued on the calling thread, unless
    // another is being written or finish has begun: the import's first
    // thread does while it waits for the second. True where it wrote one.
    bool writeOne();
    // Writes the descriptions still queued, once a write under way on the
    // other thread has ended. The first failure raises InOutError here, as
    // writeImport would have, and the ones after it are not written; a file
    // that something else put in the way meanwhile goes back into the plan,
    // where filesInTheWay finds it.
    void finish(ImportPlan &plan);
    // Writes nothing more: what is queued is dropped, a write under way and
    // a thread in writeUntil are waited for, and a writer that comes later
    // leaves at once. An import that ends by an exception ends so; the
    // destructor does too.
    void abandon();

private:
    void writeFirst(std::unique_lock<std::mutex> &lock);
    void waitForOtherWriters(std::unique_lock<std::mutex> &lock);

    const std::string m_classFolder;
    bool m_active = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<const ImportedClass *> m_queue;
    bool m_finishing = false;
    bool m_writing = false;    // by one thread at a time, as the system would anyway
    int m_waitingWriters = 0;  // in writeUntil
    int m_sleepingWriters = 0; // of those, the ones asleep
    // Counts a class queued, a write ended, finish begun, a writer gone.
    std::atomic<unsigned> m_events = 0;
    bool m_folderMade = false;
    bool m_failed = false;
    std::vector<PlannedFile> m_inTheWay;
    std::exception_ptr m_failure;
};

// The files of the plan that exist already.
std::vector<std::string> filesInTheWay(const ImportPlan &plan);

// Creates the folders and writes every file safely; failures raise InOutError.
void writeImport(const ImportPlan &plan);

} // namespace pascal
