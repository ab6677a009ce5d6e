#include "pascal/PascalImport.h"

#include "pascal/PascalParser.h"
#include "pascal/Preprocessor.h"
#include "pascal/SystemTypes.h"
#include "platform/InOutError.h"
#include "platform/SpinningWait.h"
#include "platform/ThreadPlacement.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>

namespace pascal {

std::string ImportMessage::formatted() const
{
    if (line == 0)
        return file + (error ? ": error: " : ": warning: ") + text;
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) +
           (error ? ": error: " : ": warning: ") + text;
}

namespace {

constexpr int MaxChain = 100; // aliases, ancestors and constants followed at most
// Units read within one another at most, each for a {$IF declared()} that
// looks into the next: each takes room on the stack.
constexpr int MaxUnitsWithin = 200;

// The key a unit is known by, however a run reached it: the path from the
// root, without "." and "..". An absolute POSIX path, as the unit folders
// give, is made so on its text: a run asks this of every unit it meets.
std::string normalPath(const std::string &path)
{
    if (!path.empty() && path[0] == '/') {
        std::vector<std::string_view> parts;
        std::string_view rest(path);
        while (!rest.empty()) {
            const std::size_t slash = rest.find('/');
            const std::string_view part = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            if (part.empty() || part == ".")
                continue;
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
                continue;
            }
            parts.push_back(part);
        }
        std::string normal;
        normal.reserve(path.size());
        for (std::string_view part : parts) {
            normal += '/';
            normal += part;
        }
        return normal.empty() ? std::string("/") : normal;
    }
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// A unit's file as found, with the key the run knows it by.
struct UnitFile {
    std::string path;
    std::string key; // normalPath(path)
};

struct LoadedUnit;

// What a type name stands for, as type information names it.
struct Resolved {
    bool found = false;
    bool unnamable = false; // a generic or a specialization
    std::string name;
    FpcKind kind = FpcKind::tkUnknown;
    LoadedUnit *unit = nullptr;
    const TypeDecl *decl = nullptr; // a class or interface read from source
    bool systemClass = false;
    // Where a name could not be found, for the message.
    std::string missing;
    Place missingPlace;
};

struct LoadedUnit;

// Where a name used in a unit is declared in the units it uses.
struct InUses {
    LoadedUnit *unit = nullptr;
    const Symbol *symbol = nullptr;
};

struct LoadedUnit {
    UnitDecl decl;
    std::string path;
    std::vector<NestedClass> nested;
    bool loading = true;
    bool failed = false;
    // How many of its declarations {$IF declared()} of another unit sees:
    // while the first thread goes through what the second met reading the
    // unit, as many as the unit had declared then.
    std::size_t inSight = std::numeric_limits<std::size_t>::max();
    bool usesLocated = false;
    std::vector<const UnitFile *> usedFiles;        // parallel to decl.uses; none when not found
    std::vector<LoadedUnit *> usedUnits;            // parallel to decl.uses, once loaded
    std::unordered_map<std::string, InUses> inUses; // by upper-case name
};

struct PropertyEntry {
    std::string_view name; // of the declaration that names it, which outlives the run

    const PropertyDecl *decl = nullptr;
    LoadedUnit *unit = nullptr; // where the type was given
    std::uint32_t nameHash = 0; // foldedHash(name)
};

// Names in any letter case, most often written alike.
bool sameText(std::string_view a, std::string_view b)
{
    return a == b || sameName(a, b);
}

// A name's hash in any letter case.
std::uint32_t foldedHash(std::string_view name)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c | 0x20)) * 16777619u;
    return hash;
}

// Property entries in the order they came, found by name in any letter
// case through their hashes: a class looks up dozens of names, in its own
// lists and up its ancestors.
class PropertyTable {
public:
    const std::vector<PropertyEntry> &entries() const { return m_entries; }

    const PropertyEntry *find(std::string_view name, std::uint32_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const std::uint32_t slot = m_slots[slotOf(name, hash)];
        return slot == Empty ? nullptr : &m_entries[slot];
    }

    // In the place of the entry of the same name, where there is one; else
    // last.
    void put(const PropertyEntry &entry)
    {
        if (2 * (m_entries.size() + 1) > m_slots.size())
            grow();
        std::uint32_t &slot = m_slots[slotOf(entry.name, entry.nameHash)];
        if (slot != Empty) {
            m_entries[slot] = entry;
            return;
        }
        slot = static_cast<std::uint32_t>(m_entries.size());
        m_entries.push_back(entry);
    }

private:
    static constexpr std::uint32_t Empty = 0xFFFFFFFF;

    // The slot that holds the name, or the empty one where it would go.
    std::size_t slotOf(std::string_view name, std::uint32_t hash) const
    {
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = m_slots[i];
            if (slot == Empty ||
                (m_entries[slot].nameHash == hash && sameText(m_entries[slot].name, name)))
                return i;
        }
    }

    void grow()
    {
        m_slots.assign(m_slots.empty() ? 16 : 2 * m_slots.size(), Empty);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t entry = 0; entry < m_entries.size(); ++entry) { // each name once
            std::size_t i = m_entries[entry].nameHash & mask;
            while (m_slots[i] != Empty)
                i = (i + 1) & mask;
            m_slots[i] = static_cast<std::uint32_t>(entry);
        }
    }

    std::vector<PropertyEntry> m_entries;
    std::vector<std::uint32_t> m_slots; // a power of two, at most half used
};

struct ClassModel {
    bool done = false;
    bool busy = false;
    bool writable = true;
    bool typeInfo = false;
    std::string name;
    std::vector<std::string> parents;
    PropertyTable published; // in the compiler's order
    // The properties the class gives a type; the inherited ones are found
    // through the parent.
    PropertyTable own;
    const ClassModel *parent = nullptr;

    const PropertyEntry *declared(std::string_view name, std::uint32_t hash) const
    {
        for (const ClassModel *m = this; m; m = m->parent)
            if (const PropertyEntry *found = m->own.find(name, hash))
                return found;
        return nullptr;
    }
};

struct ConstValue {
    std::int64_t number = 0;
    bool isChar = false;
    bool isEnum = false;
    bool isBool = false;
};

// Where a unit is found: the folder of the unit that uses it, then each unit
// folder, as <name>.pp, then <name>.pas, in any letter case. Each name is
// looked for once a run from each folder, for both threads.
class UnitLocator {
public:
    UnitLocator(FileAccess &access, const std::vector<std::string> &unitFolders)
        : m_access(access), m_unitFolders(unitFolders)
    {
    }

    // The unit's file, which stays where it is for the run; none where the
    // unit is nowhere.
    const UnitFile *find(const std::string &ownFolder, std::string_view name)
    {
        const std::string base = lower(name);
        {
            const std::lock_guard lock(m_mutex);
            if (auto folder = m_found.find(ownFolder); folder != m_found.end())
                if (auto known = folder->second.find(base); known != folder->second.end())
                    return known->second;
        }
        std::string path = search(ownFolder, base);
        const std::lock_guard lock(m_mutex);
        const UnitFile *file = nullptr;
        if (!path.empty()) {
            auto [it, added] = m_files.try_emplace(path);
            if (added)
                it->second = {path, normalPath(path)};
            file = &it->second;
        }
        return m_found[ownFolder].emplace(base, file).first->second;
    }

private:
    std::string search(const std::string &ownFolder, const std::string &base)
    {
        for (std::size_t i = 0; i <= m_unitFolders.size(); ++i) {
            const std::string &folder = i == 0 ? ownFolder : m_unitFolders[i - 1];
            for (const char *ext : {".pp", ".pas"}) {
                std::string path = m_access.find(folder, base + ext);
                if (!path.empty())
                    return path;
            }
        }
        return {};
    }

    FileAccess &m_access;
    const std::vector<std::string> &m_unitFolders;
    std::mutex m_mutex;
    // By the folder of the unit that uses it, then its name in lower case.
    std::unordered_map<std::string, std::unordered_map<std::string, const UnitFile *>> m_found;
    std::unordered_map<std::string, UnitFile> m_files; // by path
};

// A {$IF declared()} that the second thread answered from the units used:
// the first thread, taking the unit, goes through those units as it would
// have while reading it, and so meets and says the same in the same order.
struct DeclaredInUses {
    std::string upper;         // the name
    std::size_t uses = 0;      // the units used so far
    std::size_t declared = 0;  // the unit's own declarations so far
    std::ptrdiff_t found = -1; // the last unit used that declares it; -1 none
};

// A unit's interface part as the parser left it, read on either thread.
struct ParsedUnit {
    UnitDecl decl;
    std::vector<NestedClass> nested;
    std::optional<SyntaxError> error;
    std::vector<DeclaredInUses> declaredInUses; // in the order asked
};

using Keep = PascalParser::Keep;

// Reads the units of a run once, with the switches the run starts from.
void parseUnit(Preprocessor &source, ParsedUnit &parsed, Keep keep)
{
    PascalParser parser(source, parsed.decl, keep);
    try {
        parser.parseUnit();
    } catch (const SyntaxError &e) {
        parsed.error = e;
    }
    parsed.nested = parser.nestedClasses();
}

// Reads units ahead on a second thread while the first resolves types: the
// files, then the units they use, breadth first. A {$IF declared()} that
// the unit itself does not answer is answered from the units it uses, which
// this thread reads first where it has not yet; where it cannot (a unit in
// a circle of uses, one the first thread took, or a unit it could not
// read), it leaves the unit to the first thread, as it does any unit the
// first thread asks for before it is begun. The first thread, waiting for
// a unit this one is reading, reads the next units queued here meanwhile,
// as this one would. What is read is the same on either thread, so the
// run's result is too.
class ReadAhead {
public:
    ReadAhead(SourceFiles &files, const ReadSettings &read, UnitLocator &units, Keep fileKeep,
              Keep usedKeep, std::function<void(const std::atomic<bool> &)> atEnd,
              std::function<void(const std::atomic<bool> &)> between,
              std::function<bool()> whileWaiting)
        : m_files(files), m_read(read), m_locator(units), m_fileKeep(fileKeep),
          m_usedKeep(usedKeep), m_atEnd(std::move(atEnd)), m_between(std::move(between)),
          m_whileWaiting(std::move(whileWaiting))
    {
    }
    ~ReadAhead() { end(); }

    // Stops the thread and waits for its end, the work given at its end
    // included.
    void end()
    {
        stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    // Stops the thread's work on the run and waits for its end; what it read
    // stays until the end of the run. The thread may go on with the work
    // given at its end: waiting for the thread itself would also wait for
    // the system to run this one again. A thread that has not begun by now
    // never will: a small run does not wait for the system to start it.
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        changed();
        int notBegun = NotBegun;
        if (m_run.compare_exchange_strong(notBegun, Ended, std::memory_order_acq_rel))
            return;
        while (m_run.load(std::memory_order_acquire) != Ended)
            std::this_thread::yield();
    }

    // The files in reverse: the first thread begins with the first one.
    void start(const std::vector<std::pair<std::string, std::string>> &files)
    {
        for (auto it = files.rbegin(); it != files.rend(); ++it)
            queue(it->first, it->second, true);
        m_run = NotBegun;
        try {
            m_thread = std::thread([this] {
                m_apart.started();
                int notBegun = NotBegun;
                if (m_run.compare_exchange_strong(notBegun, Working, std::memory_order_acq_rel))
                    work();
            });
            m_apart.placeApart(m_thread);
        } catch (...) {
            m_run = Ended;
            throw;
        }
    }

    // The unit at key, read as keep asks, once this thread has read it; none
    // where it was not begun (it never will be now) or was read otherwise.
    std::optional<ParsedUnit> take(const std::string &key, Keep keep)
    {
        std::unique_lock lock(m_mutex);
        auto found = m_units.find(key);
        if (found == m_units.end()) {
            m_units[key].state = State::Claimed;
            return std::nullopt;
        }
        Unit &unit = found->second;
        if (unit.state == State::Queued) {
            unit.state = State::Claimed;
            return std::nullopt;
        }
        if (unit.state == State::Reading) {
            // This thread waits on that one: that one waits no more on it.
            m_firstWaits = true;
            changed();
            while (m_whileWaiting && unit.state == State::Reading) {
                lock.unlock();
                const bool did = m_whileWaiting();
                lock.lock();
                if (!did)
                    break;
            }
            // Meanwhile it reads the units that one would read next, as that
            // one does: what they say is said when they are taken, in order.
            while (unit.state == State::Reading)
                if (!readNext(lock, 0))
                    break;
            waitUntil(lock, [&] { return unit.state != State::Reading; });
            m_firstWaits = false;
        }
        if (unit.state != State::Done || unit.keep != keep)
            return std::nullopt;
        unit.state = State::Claimed;
        return std::move(unit.parsed);
    }

    // The first thread has read the unit at key it took, as decl, which no
    // longer changes: this thread may answer {$IF declared()} from it.
    void readThere(const std::string &key, const UnitDecl &decl)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (auto found = m_units.find(key); found != m_units.end())
                found->second.there = &decl;
        }
        changed();
    }

    // The first thread will look into these units soon, from the last: this
    // thread reads them next, from the first, where it has not begun them.
    void needSoon(const std::vector<const UnitFile *> &files)
    {
        const std::lock_guard lock(m_mutex);
        std::vector<std::string> first;
        for (const UnitFile *file : files)
            if (file && queue(file->key, file->path, false).state == State::Queued)
                first.push_back(file->key);
        m_order.insert(m_order.begin() + static_cast<std::ptrdiff_t>(m_next), first.begin(),
                       first.end());
    }

private:
    enum class State { Queued, Reading, Done, Left, Claimed };
    struct Unit {
        State state = State::Queued;
        std::string path;
        Keep keep = Keep::Declarations;
        ParsedUnit parsed;
        const UnitDecl *there = nullptr; // as the first thread read it
    };
    struct Abandon {};
    // Units read to answer {$IF declared()} while reading another, at most.
    static constexpr int MaxNested = 8;

    // Called with the lock held.
    Unit &queue(const std::string &key, const std::string &path, bool isFile)
    {
        auto [it, added] = m_units.try_emplace(key);
        if (added) {
            it->second.path = path;
            it->second.keep = isFile ? m_fileKeep : m_usedKeep;
            m_order.push_back(key);
        }
        return it->second;
    }

    void work()
    {
        struct AtEnd {
            const std::function<void(const std::atomic<bool> &)> &call;
            std::atomic<int> &run;
            const std::atomic<bool> &stop;
            ~AtEnd()
            {
                run.store(Ended, std::memory_order_release);
                if (call)
                    call(stop);
            }
        } atEnd{m_atEnd, m_run, m_stop};
        Unit *current = nullptr;
        try {
            for (;;) {
                if (m_between && !m_stop.load(std::memory_order_relaxed))
                    m_between(m_stop);
                {
                    const std::lock_guard lock(m_mutex);
                    if (m_stop.load(std::memory_order_relaxed) || !(current = beginNext()))
                        return;
                }
                publish(*current, read(current->path, current->keep, 0));
                current = nullptr;
            }
        } catch (...) {
            // Out of memory, say: the first thread reads what is left.
            const std::lock_guard lock(m_mutex);
            if (current)
                current->state = State::Left;
            changed();
        }
    }

    // Tells a thread that waits on the other that something changed.
    void changed()
    {
        m_changes.fetch_add(1, std::memory_order_release);
        m_done.notify_all();
    }

    // Waits, with the lock held, until ready() is true, which is looked at
    // again each time the other thread changes something.
    template <class Ready> void waitUntil(std::unique_lock<std::mutex> &lock, Ready ready)
    {
        waitSpinningFirst(lock, m_done, m_changes, ready);
    }

    // The next unit queued that nobody has begun, marked as read here; none
    // where there is none. Called with the lock held.
    Unit *beginNext()
    {
        while (m_next < m_order.size()) {
            Unit &unit = m_units[m_order[m_next++]];
            if (unit.state == State::Queued) {
                unit.state = State::Reading;
                return &unit;
            }
        }
        return nullptr;
    }

    // Reads the next unit queued that nobody has begun, on the calling
    // thread, with the lock held but let go meanwhile; false where there is
    // none.
    bool readNext(std::unique_lock<std::mutex> &lock, int nested)
    {
        Unit *next = beginNext();
        if (!next)
            return false;
        lock.unlock();
        publish(*next, read(next->path, next->keep, nested));
        lock.lock();
        return true;
    }

    // Gives the first thread what was read, then queues the units it uses,
    // the last first, as a name is looked for in the units used. The unit
    // is never left as being read: the first thread may wait on it, and so
    // does not wait for the units it uses to be found first.
    void publish(Unit &unit, std::optional<ParsedUnit> parsed)
    {
        std::string folder;
        std::vector<std::string> names;
        try {
            if (parsed) {
                folder = folderOf(unit.path);
                for (auto use = parsed->decl.uses.rbegin(); use != parsed->decl.uses.rend(); ++use)
                    names.push_back(use->name);
            }
        } catch (const std::exception &) {
            names.clear(); // out of memory: the first thread finds them
        }
        {
            const std::lock_guard lock(m_mutex);
            unit.state = parsed ? State::Done : State::Left;
            if (parsed)
                unit.parsed = std::move(*parsed);
        }
        changed();
        std::vector<const UnitFile *> used;
        try {
            for (const std::string &name : names)
                used.push_back(m_locator.find(folder, name));
        } catch (const std::exception &) {
            used.clear();
        }
        const std::lock_guard lock(m_mutex);
        try {
            for (const UnitFile *file : used)
                if (file)
                    queue(file->key, file->path, false);
        } catch (const std::exception &) {
        }
    }

    std::optional<ParsedUnit> read(const std::string &path, Keep keep, int nested)
    {
        try {
            std::uint32_t file;
            if (const auto known = m_files.find(path))
                file = *known;
            else
                file = m_files.add(path, m_files.access().read(path));
            ParsedUnit parsed;
            parsed.decl.file = file;
            const std::string folder = folderOf(path);
            Preprocessor source(m_files, file, m_read, [&](std::string_view name) {
                return declared(parsed, folder, name, nested);
            });
            source.stopWhen(&m_stop);
            parseUnit(source, parsed, keep);
            return parsed;
        } catch (const Abandon &) {
        } catch (const Preprocessor::Stopped &) {
        } catch (const std::exception &) {
            // The first thread reads it again and says what went wrong.
        }
        return std::nullopt;
    }

    // {$IF declared(name)} as the first thread answers it, in the unit that
    // parsed holds as far as it is read.
    bool declared(ParsedUnit &parsed, const std::string &folder, std::string_view name, int nested)
    {
        const std::string upper = upperName(name);
        if (parsed.decl.find(upper, std::numeric_limits<std::uint32_t>::max()))
            return true;
        const std::vector<UsedUnit> &uses = parsed.decl.uses;
        DeclaredInUses asked{upper, parsed.decl.usesInScope, parsed.decl.declarations()};
        for (std::size_t i = asked.uses; i-- > 0 && asked.found < 0;) {
            const UnitFile *file = m_locator.find(folder, uses[i].name);
            if (file && declaredBy(*file, upper, nested))
                asked.found = static_cast<std::ptrdiff_t>(i);
        }
        parsed.declaredInUses.push_back(std::move(asked));
        if (parsed.declaredInUses.back().found >= 0)
            return true;
        const bool objPas = parsed.decl.mode == Mode::ObjFpc || parsed.decl.mode == Mode::Delphi;
        return findSystemType(name, objPas) != nullptr;
    }

    // Whether the unit at path declares the name (upper case), read whole;
    // read now where it is not yet. Abandons the unit asking where it cannot
    // tell.
    bool declaredBy(const UnitFile &file, const std::string &upper, int nested)
    {
        Unit *unit;
        {
            std::unique_lock lock(m_mutex);
            unit = &queue(file.key, file.path, false);
            // The first thread is reading it: read other units meanwhile,
            // then wait, unless that thread waits on this one.
            while (unit->state == State::Claimed && !unit->there) {
                if (m_firstWaits || m_stop)
                    throw Abandon{};
                if (nested >= MaxNested || !readNext(lock, nested + 1))
                    waitUntil(lock, [&] { return unit->there || m_firstWaits || m_stop; });
            }
            if (unit->there)
                return unit->there->find(upper, std::numeric_limits<std::uint32_t>::max());
            if (unit->state == State::Done)
                return unit->parsed.decl.find(upper, std::numeric_limits<std::uint32_t>::max());
            if (unit->state != State::Queued || nested >= MaxNested)
                throw Abandon{};
            unit->state = State::Reading;
        }
        std::optional<ParsedUnit> parsed = read(unit->path, unit->keep, nested + 1);
        const bool read = parsed.has_value();
        const bool found =
            read && parsed->decl.find(upper, std::numeric_limits<std::uint32_t>::max());
        publish(*unit, std::move(parsed));
        if (!read)
            throw Abandon{};
        return found;
    }

    SourceFiles &m_files;
    const ReadSettings &m_read;
    UnitLocator &m_locator;
    const Keep m_fileKeep;
    const Keep m_usedKeep;
    const std::function<void(const std::atomic<bool> &)> m_atEnd;
    const std::function<void(const std::atomic<bool> &)> m_between;
    const std::function<bool()> m_whileWaiting;
    std::mutex m_mutex;
    std::condition_variable m_done;
    std::unordered_map<std::string, Unit> m_units; // by normal path
    std::vector<std::string> m_order;
    std::size_t m_next = 0; // in m_order, the first not looked at
    std::atomic<bool> m_stop = false;
    std::atomic<unsigned> m_changes = 0; // by changed()
    bool m_firstWaits = false;           // the first thread waits on this one
    enum Run { NotBegun, Working, Ended };
    std::atomic<int> m_run = Ended; // the thread's work, from start to its end
    ApartStart m_apart;
    std::thread m_thread;
};

class Importer {
public:
    Importer(const ImportSettings &settings, FileAccess &access)
        : m_settings(settings), m_files(access)
    {
        m_read.defines = compilerDefines();
        for (const std::string &define : settings.defines)
            m_read.defines[upperName(define)] = "";
        for (const std::string &folder : settings.includeFolders)
            m_read.includeFolders.push_back(withSeparator(folder));
        for (const std::string &folder : settings.unitFolders)
            m_unitFolders.push_back(withSeparator(folder));
        m_read.mode = settings.mode;
    }

    ImportResult run();

private:
    void collect(ImportResult &result);
    void message(Place place, bool error, const std::string &text);
    void messageAt(const std::string &file, bool error, const std::string &text);
    LoadedUnit *load(const std::string &path, const std::string &key, const Place *from,
                     bool isFile);
    LoadedUnit *load(const UnitFile &file, const Place *from)
    {
        return load(file.path, file.key, from, false);
    }
    Keep keepFor(bool isFile) const
    {
        return !m_settings.comments ? Keep::Declarations
                                    : (isFile ? Keep::Methods : Keep::Comments);
    }
    void locateUses(LoadedUnit &unit, std::size_t count = std::numeric_limits<std::size_t>::max());
    LoadedUnit *used(LoadedUnit &unit, std::size_t index);
    bool declared(LoadedUnit &unit, std::string_view name);
    std::ptrdiff_t declaredInUses(LoadedUnit &unit, const std::string &upper, std::size_t uses);
    bool sameInUses(LoadedUnit &unit, const std::vector<DeclaredInUses> &asked);
    void parseHere(LoadedUnit &unit, std::uint32_t file, Keep keep,
                   std::optional<SyntaxError> &error);

    Resolved lookup(LoadedUnit &unit, const TypeRef &ref, int depth);
    InUses findInUses(LoadedUnit &unit, const std::string &upper);
    Resolved lookupIn(LoadedUnit &unit, const std::string &upper, std::uint32_t seq,
                      const TypeRef &ref, int depth);
    Resolved fromSymbol(LoadedUnit &unit, const Symbol &symbol, const TypeRef &ref, int depth);
    Resolved fromSystem(const SystemType &type);
    Resolved fromDecl(LoadedUnit &unit, const TypeDecl &decl, int depth);
    std::optional<ConstValue> evaluate(LoadedUnit &unit, std::span<const ExprToken> tokens,
                                       std::uint32_t seq, int depth);
    std::optional<ConstValue> constantNamed(LoadedUnit &unit, const std::string &name,
                                            std::uint32_t seq, int depth);
    ClassModel &model(LoadedUnit &unit, const TypeDecl &decl, int depth);
    void writeClass(LoadedUnit &unit, const TypeDecl &decl, ImportResult &result);
    const Resolved &propertyType(LoadedUnit &unit, const PropertyDecl &property);

    const ImportSettings &m_settings;
    SourceFiles m_files;
    ReadSettings m_read;
    std::vector<std::string> m_unitFolders;
    std::unordered_map<std::string, std::unique_ptr<LoadedUnit>> m_units; // by normal path
    UnitLocator m_locator{m_files.access(), m_unitFolders};
    std::map<const TypeDecl *, ClassModel> m_models;
    std::unordered_map<const PropertyDecl *, Resolved> m_propertyTypes;
    std::vector<ImportMessage> m_messages;
    std::set<std::string> m_said;
    std::unique_ptr<ReadAhead> m_ahead;
    int m_loadDepth = 0; // units being loaded, within one another
};

void Importer::message(Place place, bool error, const std::string &text)
{
    ImportMessage m;
    m.file = place.line > 0 ? m_files.file(place.file).path : std::string("?");
    m.line = place.line;
    m.column = place.column;
    m.error = error;
    m.text = text;
    if (m_said.insert(m.formatted()).second)
        m_messages.push_back(std::move(m));
}

void Importer::messageAt(const std::string &file, bool error, const std::string &text)
{
    ImportMessage m{file, 1, 1, error, text};
    if (m_said.insert(m.formatted()).second)
        m_messages.push_back(std::move(m));
}

LoadedUnit *Importer::load(const std::string &path, const std::string &key, const Place *from,
                           bool isFile)
{
    auto found = m_units.find(key);
    if (found != m_units.end())
        return found->second.get();
    auto unit = std::make_unique<LoadedUnit>();
    LoadedUnit *raw = unit.get();
    raw->path = path;
    m_units.emplace(key, std::move(unit));
    struct Within {
        int &depth;
        explicit Within(int &d) : depth(++d) {}
        ~Within() { --depth; }
    } within(m_loadDepth);
    // Methods are written for the classes of the files only; comments of any
    // unit may describe an inherited property.
    const Keep keep = keepFor(isFile);
    std::optional<ParsedUnit> parsed;
    if (m_ahead)
        parsed = m_ahead->take(key, keep);
    std::optional<SyntaxError> error;
    if (parsed) {
        raw->decl = std::move(parsed->decl);
        if (sameInUses(*raw, parsed->declaredInUses)) {
            raw->nested = std::move(parsed->nested);
            error = std::move(parsed->error);
        } else { // no more than a safeguard: the second thread leaves circles of uses here
            const std::uint32_t file = raw->decl.file;
            raw->decl = UnitDecl();
            parseHere(*raw, file, keep, error);
        }
    } else {
        std::uint32_t file;
        if (const auto known = m_files.find(path)) { // read by the other thread
            file = *known;
        } else {
            try {
                file = m_files.add(path, m_files.access().read(path));
            } catch (const InOutError &e) {
                raw->failed = true;
                raw->loading = false;
                if (m_ahead)
                    m_ahead->readThere(key, raw->decl);
                if (from)
                    message(*from, true, "cannot read " + path + ": " + e.what());
                else
                    messageAt(path, true, std::string("cannot read the file: ") + e.what());
                return raw;
            }
        }
        parseHere(*raw, file, keep, error);
    }
    if (error) {
        raw->failed = true;
        message(error->place(), true, error->what());
    }
    raw->loading = false;
    if (m_ahead)
        m_ahead->readThere(key, raw->decl);
    locateUses(*raw);
    // The second thread queues the uses of the units it reads; those of a
    // unit read here, the first thread is about to look into.
    if (m_ahead && !parsed)
        m_ahead->needSoon(raw->usedFiles);
    return raw;
}

void Importer::parseHere(LoadedUnit &unit, std::uint32_t file, Keep keep,
                         std::optional<SyntaxError> &error)
{
    // {$IF declared()} is answered from what the unit has declared so
    // far, and from the units it uses.
    unit.decl.file = file;
    Preprocessor source(m_files, file, m_read,
                        [this, &unit](std::string_view name) { return declared(unit, name); });
    PascalParser parser(source, unit.decl, keep);
    try {
        parser.parseUnit();
    } catch (const SyntaxError &e) {
        error = e;
    }
    unit.nested = parser.nestedClasses();
}

void Importer::locateUses(LoadedUnit &unit, std::size_t count)
{
    if (unit.usesLocated)
        return;
    unit.usesLocated = true;
    const std::string &ownFolder = m_files.file(unit.decl.file).folder;
    count = std::min(count, unit.decl.uses.size());
    for (std::size_t i = 0; i < count; ++i) {
        const UsedUnit &use = unit.decl.uses[i];
        const UnitFile *file = m_locator.find(ownFolder, use.name);
        if (!file && !sameName(use.name, "System") && !sameName(use.name, "ObjPas"))
            message(use.place, false, "unit not found: " + use.name);
        unit.usedFiles.push_back(file);
    }
}

LoadedUnit *Importer::used(LoadedUnit &unit, std::size_t index)
{
    if (!unit.usesLocated)
        locateUses(unit);
    if (index >= unit.usedFiles.size() || !unit.usedFiles[index])
        return nullptr;
    if (unit.loading) // its uses may still grow: nothing is kept
        return load(*unit.usedFiles[index], &unit.decl.uses[index].place);
    unit.usedUnits.resize(unit.usedFiles.size());
    if (!unit.usedUnits[index])
        unit.usedUnits[index] = load(*unit.usedFiles[index], &unit.decl.uses[index].place);
    return unit.usedUnits[index];
}

bool Importer::declared(LoadedUnit &unit, std::string_view name)
{
    const std::string upper = upperName(name);
    if (unit.decl.find(upper, std::numeric_limits<std::uint32_t>::max()))
        return true;
    if (m_loadDepth > MaxUnitsWithin)
        throw Preprocessor::CannotTell{"units read within one another deeper than " +
                                       std::to_string(MaxUnitsWithin) +
                                       ", each for its {$IF declared()}"};
    if (declaredInUses(unit, upper, unit.decl.usesInScope) >= 0)
        return true;
    const bool objPas = unit.decl.mode == Mode::ObjFpc || unit.decl.mode == Mode::Delphi;
    return findSystemType(name, objPas) != nullptr;
}

// Of the first `uses` units that unit uses, the last that declares the name
// (upper case), reading them where they are not read yet; -1 where none.
std::ptrdiff_t Importer::declaredInUses(LoadedUnit &unit, const std::string &upper,
                                        std::size_t uses)
{
    unit.usesLocated = false;
    unit.usedFiles.clear();
    locateUses(unit, uses);
    std::ptrdiff_t found = -1;
    for (std::size_t i = std::min(uses, unit.usedFiles.size()); i-- > 0 && found < 0;) {
        const LoadedUnit *other = used(unit, i);
        if (other && (other->inSight == std::numeric_limits<std::size_t>::max()
                          ? other->decl.find(upper, std::numeric_limits<std::uint32_t>::max())
                          : other->decl.findInFirst(upper, other->inSight)))
            found = static_cast<std::ptrdiff_t>(i);
    }
    unit.usesLocated = false; // located again once the unit is read whole
    unit.usedFiles.clear();
    return found;
}

// Goes through the units a unit the second thread read uses, as reading it
// here would have; false where this thread finds otherwise than that one.
bool Importer::sameInUses(LoadedUnit &unit, const std::vector<DeclaredInUses> &asked)
{
    if (!asked.empty() && m_loadDepth > MaxUnitsWithin) // this thread reads it and says so
        return false;
    for (const DeclaredInUses &question : asked) {
        unit.inSight = question.declared;
        const std::ptrdiff_t found = declaredInUses(unit, question.upper, question.uses);
        unit.inSight = std::numeric_limits<std::size_t>::max();
        if (found != question.found)
            return false;
    }
    return true;
}

Resolved Importer::fromSystem(const SystemType &type)
{
    Resolved r;
    r.found = true;
    r.name = type.typeName;
    r.kind = type.kind;
    r.systemClass = type.kind == FpcKind::tkClass;
    return r;
}

Resolved Importer::lookup(LoadedUnit &unit, const TypeRef &ref, int depth)
{
    const auto missing = [&ref] {
        Resolved r;
        r.missing = ref.name;
        r.missingPlace = ref.place;
        return r;
    };
    if (depth > MaxChain)
        return missing();
    if (sameName(ref.name, "string")) {
        Resolved r;
        r.found = true;
        r.name = ref.hugeStrings ? "AnsiString" : "ShortString";
        r.kind = ref.hugeStrings ? FpcKind::tkAString : FpcKind::tkSString;
        return r;
    }
    if (ref.name.starts_with("specialize ")) {
        Resolved r = missing();
        r.unnamable = true;
        return r;
    }
    const bool objPas = unit.decl.mode == Mode::ObjFpc || unit.decl.mode == Mode::Delphi;
    const std::size_t lastDot = ref.name.rfind('.');
    if (lastDot != std::string::npos) {
        // Unit-qualified: the longest leading part that names a unit in scope.
        const std::string prefix(ref.name.substr(0, lastDot));
        const std::string upper = upperName(ref.name.substr(lastDot + 1));
        if (sameName(prefix, unit.decl.name))
            return lookupIn(unit, upper, ref.seq, ref, depth);
        for (std::size_t i = unit.decl.uses.size(); i-- > 0;)
            if (sameName(prefix, unit.decl.uses[i].name)) {
                LoadedUnit *other = used(unit, i);
                if (!other)
                    return missing();
                return lookupIn(*other, upper, std::numeric_limits<std::uint32_t>::max(), ref,
                                depth);
            }
        if (sameName(prefix, "ObjPas") && objPas)
            if (const SystemType *t = findSystemType(ref.name.substr(lastDot + 1), true))
                return fromSystem(*t);
        if (sameName(prefix, "System"))
            if (const SystemType *t = findSystemType(ref.name.substr(lastDot + 1), false))
                return fromSystem(*t);
        return missing(); // a nested type, or a unit not in scope
    }
    const std::string upper = upperName(ref.name);
    if (const Symbol *symbol = unit.decl.find(upper, ref.seq))
        return fromSymbol(unit, *symbol, ref, depth);
    if (const InUses found = findInUses(unit, upper); found.symbol)
        return fromSymbol(*found.unit, *found.symbol, ref, depth);
    if (const SystemType *t = findSystemType(ref.name, objPas))
        return fromSystem(*t);
    return missing();
}

// The latest of the units used that declares the name. The same names are
// looked for again and again from one unit, so once the unit is read whole
// the answer is kept.
InUses Importer::findInUses(LoadedUnit &unit, const std::string &upper)
{
    if (!unit.loading)
        if (auto known = unit.inUses.find(upper); known != unit.inUses.end())
            return known->second;
    InUses found;
    const std::uint32_t hash = UnitDecl::hashOf(upper);
    for (std::size_t i = unit.decl.uses.size(); i-- > 0;) {
        LoadedUnit *other = used(unit, i);
        if (!other)
            continue;
        if (const Symbol *symbol =
                other->decl.find(upper, hash, std::numeric_limits<std::uint32_t>::max())) {
            found = {other, symbol};
            break;
        }
    }
    if (!unit.loading)
        unit.inUses.emplace(upper, found);
    return found;
}

Resolved Importer::lookupIn(LoadedUnit &unit, const std::string &upper, std::uint32_t seq,
                            const TypeRef &ref, int depth)
{
    if (const Symbol *symbol = unit.decl.find(upper, seq))
        return fromSymbol(unit, *symbol, ref, depth);
    Resolved missing;
    missing.missing = ref.name;
    missing.missingPlace = ref.place;
    return missing;
}

Resolved Importer::fromSymbol(LoadedUnit &unit, const Symbol &symbol, const TypeRef &ref, int depth)
{
    if (symbol.kind != SymbolKind::Type) {
        Resolved missing;
        missing.missing = ref.name;
        missing.missingPlace = ref.place;
        return missing;
    }
    if (symbol.index >= unit.decl.types.size()) { // its declaration broke off
        Resolved missing;
        missing.missing = ref.name;
        missing.missingPlace = ref.place;
        return missing;
    }
    return fromDecl(unit, unit.decl.types[symbol.index], depth + 1);
}

Resolved Importer::fromDecl(LoadedUnit &unit, const TypeDecl &decl, int depth)
{
    Resolved r;
    r.found = true;
    r.name = decl.name;
    r.unit = &unit;
    switch (decl.form) {
    case TypeForm::Alias:
        return lookup(unit, decl.target, depth + 1);
    case TypeForm::Distinct: {
        Resolved base = lookup(unit, decl.target, depth + 1);
        if (!base.found)
            return base;
        base.name = decl.name;
        return base;
    }
    case TypeForm::Enumeration:
        r.kind = FpcKind::tkEnumeration;
        return r;
    case TypeForm::Subrange: {
        r.kind = FpcKind::tkInteger;
        const auto low = evaluate(unit, unit.decl.tokensOf(decl.low), decl.seq, depth);
        const auto high = evaluate(unit, unit.decl.tokensOf(decl.high), decl.seq, depth);
        if (!low || !high)
            return r;
        if (low->isBool)
            r.kind = FpcKind::tkBool;
        else if (low->isEnum)
            r.kind = FpcKind::tkEnumeration;
        else if (low->isChar)
            r.kind = high->number > 255 ? FpcKind::tkWChar : FpcKind::tkChar;
        else {
            const bool fitsLongInt = low->number >= std::numeric_limits<std::int32_t>::min() &&
                                     high->number <= std::numeric_limits<std::int32_t>::max();
            const bool fitsLongWord =
                low->number >= 0 && high->number <= std::numeric_limits<std::uint32_t>::max();
            r.kind = fitsLongInt || fitsLongWord ? FpcKind::tkInteger : FpcKind::tkInt64;
        }
        return r;
    }
    case TypeForm::Set:
        r.kind = FpcKind::tkSet;
        return r;
    case TypeForm::Record:
        r.kind = FpcKind::tkRecord;
        return r;
    case TypeForm::Object:
        r.kind = FpcKind::tkObject;
        return r;
    case TypeForm::Class:
        r.kind = FpcKind::tkClass;
        r.decl = &decl;
        return r;
    case TypeForm::ClassForward:
    case TypeForm::InterfaceForward: {
        for (const Symbol *s : unit.decl.all(upperName(decl.name))) {
            if (s->kind != SymbolKind::Type || s->index >= unit.decl.types.size())
                continue;
            const TypeDecl &full = unit.decl.types[s->index];
            if (full.form == TypeForm::Class || full.form == TypeForm::Interface ||
                full.form == TypeForm::CorbaInterface)
                return fromDecl(unit, full, depth + 1);
        }
        r.kind = decl.form == TypeForm::ClassForward ? FpcKind::tkClass : FpcKind::tkInterface;
        if (decl.form == TypeForm::ClassForward) {
            r.found = false;
            r.missing = decl.name;
            r.missingPlace = decl.place;
        }
        return r;
    }
    case TypeForm::ClassReference:
        r.kind = FpcKind::tkClassRef;
        return r;
    case TypeForm::Interface:
        r.kind = FpcKind::tkInterface;
        return r;
    case TypeForm::CorbaInterface:
        r.kind = FpcKind::tkInterfaceRaw;
        return r;
    case TypeForm::ProcedureVariable:
        r.kind = FpcKind::tkProcVar;
        return r;
    case TypeForm::MethodVariable:
        r.kind = FpcKind::tkMethod;
        return r;
    case TypeForm::StaticArray:
        r.kind = FpcKind::tkArray;
        return r;
    case TypeForm::DynamicArray:
        r.kind = FpcKind::tkDynArray;
        return r;
    case TypeForm::ShortString:
        r.kind = FpcKind::tkSString;
        return r;
    case TypeForm::Pointer:
        r.kind = FpcKind::tkPointer;
        return r;
    case TypeForm::File:
        r.kind = FpcKind::tkFile;
        return r;
    case TypeForm::Helper:
        r.kind = FpcKind::tkHelper;
        return r;
    case TypeForm::Generic:
    case TypeForm::Specialization:
        r.found = false;
        r.unnamable = true;
        r.missing = decl.name;
        r.missingPlace = decl.place;
        return r;
    }
    return r;
}

std::optional<ConstValue> Importer::constantNamed(LoadedUnit &unit, const std::string &name,
                                                  std::uint32_t seq, int depth)
{
    const std::string upper = upperName(name);
    auto fromSymbol = [&](LoadedUnit &where, const Symbol &s) -> std::optional<ConstValue> {
        if (s.kind == SymbolKind::EnumValue)
            return ConstValue{s.ordinal, false, true, false};
        if (s.kind == SymbolKind::Constant && !where.decl.consts[s.index].value.empty())
            return evaluate(where, where.decl.tokensOf(where.decl.consts[s.index].value), s.seq,
                            depth + 1);
        return std::nullopt;
    };
    if (const Symbol *s = unit.decl.find(upper, seq))
        return fromSymbol(unit, *s);
    if (const InUses found = findInUses(unit, upper); found.symbol)
        return fromSymbol(*found.unit, *found.symbol);
    const bool objPas = unit.decl.mode == Mode::ObjFpc || unit.decl.mode == Mode::Delphi;
    // The constants of System that bounds are written with.
    static const std::unordered_map<std::string, std::int64_t> system = {
        {"MAXLONGINT", 2147483647},
        {"MAXSMALLINT", 32767},
        {"MAXINT64", std::numeric_limits<std::int64_t>::max()},
        {"MAXSIZEINT", std::numeric_limits<std::int64_t>::max()}};
    if (upper == "MAXINT")
        return ConstValue{objPas ? 2147483647 : 32767, false, false, false};
    if (upper == "TRUE" || upper == "FALSE")
        return ConstValue{upper == "TRUE" ? 1 : 0, false, false, true};
    auto found = system.find(upper);
    if (found != system.end())
        return ConstValue{found->second, false, false, false};
    return std::nullopt;
}

// A constant expression of a subrange bound: numbers, characters, constants,
// enumeration values, + - * div mod shl shr and or, Ord, Chr, Low, High.
std::optional<ConstValue> Importer::evaluate(LoadedUnit &unit, std::span<const ExprToken> tokens,
                                             std::uint32_t seq, int depth)
{
    if (depth > MaxChain || tokens.empty())
        return std::nullopt;
    std::size_t pos = 0;
    const bool objPas = unit.decl.mode == Mode::ObjFpc || unit.decl.mode == Mode::Delphi;
    auto word = [&](std::string_view w) {
        return pos < tokens.size() && tokens[pos].kind == TokenKind::Identifier &&
               sameName(tokens[pos].text, w);
    };
    auto symbol = [&](std::string_view s) {
        return pos < tokens.size() && tokens[pos].kind == TokenKind::Symbol &&
               tokens[pos].text == s;
    };
    std::function<std::optional<ConstValue>()> expr, term, factor;
    auto typeBounds = [&](const std::string &name, bool high) -> std::optional<ConstValue> {
        static const std::map<std::string, std::pair<std::int64_t, std::int64_t>> bounds = {
            {"BYTE", {0, 255}},
            {"SHORTINT", {-128, 127}},
            {"WORD", {0, 65535}},
            {"SMALLINT", {-32768, 32767}},
            {"LONGINT", {std::numeric_limits<std::int32_t>::min(), 2147483647}},
            {"LONGWORD", {0, 4294967295}},
            {"CARDINAL", {0, 4294967295}},
            {"DWORD", {0, 4294967295}},
            {"INT64",
             {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}},
            {"CHAR", {0, 255}},
            {"ANSICHAR", {0, 255}},
            {"WIDECHAR", {0, 65535}}};
        std::string upper = upperName(name);
        if (upper == "INTEGER")
            upper = objPas ? "LONGINT" : "SMALLINT";
        auto found = bounds.find(upper);
        if (found == bounds.end())
            return std::nullopt;
        ConstValue v{high ? found->second.second : found->second.first, false, false, false};
        v.isChar = upper.find("CHAR") != std::string::npos;
        return v;
    };
    factor = [&]() -> std::optional<ConstValue> {
        if (pos >= tokens.size())
            return std::nullopt;
        const ExprToken &t = tokens[pos];
        if (symbol("-")) {
            ++pos;
            auto v = factor();
            if (v)
                v->number = -v->number;
            return v;
        }
        if (symbol("+")) {
            ++pos;
            return factor();
        }
        if (symbol("(")) {
            ++pos;
            auto v = expr();
            if (!symbol(")"))
                return std::nullopt;
            ++pos;
            return v;
        }
        if (word("not")) {
            ++pos;
            auto v = factor();
            if (v)
                v->number = v->isBool ? !v->number : ~v->number;
            return v;
        }
        if (t.kind == TokenKind::Number) {
            ++pos;
            std::string_view text = t.text;
            int base = 10;
            if (text.starts_with('$'))
                base = 16;
            else if (text.starts_with('%'))
                base = 2;
            else if (text.starts_with('&'))
                base = 8;
            if (base != 10)
                text.remove_prefix(1);
            std::uint64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
            if (ec != std::errc() || end != text.data() + text.size())
                return std::nullopt;
            return ConstValue{static_cast<std::int64_t>(value), false, false, false};
        }
        if (t.kind == TokenKind::String) {
            ++pos;
            // One character: 'a', '''' or #65.
            const std::string_view s = t.text;
            if (s.size() == 3 && s[0] == '\'' && s[2] == '\'')
                return ConstValue{static_cast<unsigned char>(s[1]), true, false, false};
            if (s == "''''")
                return ConstValue{'\'', true, false, false};
            if (s.size() >= 2 && s[0] == '#' && s.find('#', 1) == std::string::npos &&
                s.find('\'') == std::string::npos) {
                std::string_view digits = std::string_view(s).substr(1);
                int base = 10;
                if (digits.starts_with('$')) {
                    base = 16;
                    digits.remove_prefix(1);
                }
                std::int64_t value = 0;
                std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
                return ConstValue{value, true, false, false};
            }
            return std::nullopt;
        }
        if (t.kind == TokenKind::Identifier) {
            std::string name(t.text);
            ++pos;
            while (symbol(".") && pos + 1 < tokens.size() &&
                   tokens[pos + 1].kind == TokenKind::Identifier) {
                name = tokens[pos + 1].text; // TEnum.Value, Unit.Const
                pos += 2;
            }
            const std::string upper = upperName(name);
            if (symbol("(") && (upper == "ORD" || upper == "CHR" || upper == "LOW" ||
                                upper == "HIGH" || upper == "SUCC" || upper == "PRED")) {
                ++pos;
                std::optional<ConstValue> v;
                if ((upper == "LOW" || upper == "HIGH") && pos < tokens.size() &&
                    tokens[pos].kind == TokenKind::Identifier && pos + 1 < tokens.size() &&
                    tokens[pos + 1].text == ")") {
                    v = typeBounds(std::string(tokens[pos].text), upper == "HIGH");
                    ++pos;
                } else {
                    v = expr();
                }
                if (!symbol(")") || !v)
                    return std::nullopt;
                ++pos;
                if (upper == "ORD")
                    v->isChar = v->isEnum = v->isBool = false;
                else if (upper == "CHR")
                    v->isChar = true;
                else if (upper == "SUCC")
                    ++v->number;
                else if (upper == "PRED")
                    --v->number;
                return v;
            }
            return constantNamed(unit, name, seq, depth + 1);
        }
        return std::nullopt;
    };
    term = [&]() -> std::optional<ConstValue> {
        auto left = factor();
        while (left && (symbol("*") || word("div") || word("mod") || word("shl") || word("shr") ||
                        word("and"))) {
            const std::string op = upperName(tokens[pos].text);
            ++pos;
            auto right = factor();
            if (!right)
                return std::nullopt;
            const std::int64_t a = left->number, b = right->number;
            if (op == "*")
                left->number = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) *
                                                         static_cast<std::uint64_t>(b));
            else if (op == "DIV" || op == "MOD") {
                if (b == 0 || b == -1)
                    return std::nullopt;
                left->number = op == "DIV" ? a / b : a % b;
            } else if (op == "SHL")
                left->number = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) << (b & 63));
            else if (op == "SHR")
                left->number = static_cast<std::int64_t>(static_cast<std::uint64_t>(a) >> (b & 63));
            else
                left->number = a & b;
            left->isChar = left->isEnum = false;
        }
        return left;
    };
    expr = [&]() -> std::optional<ConstValue> {
        if (depth > MaxChain)
            return std::nullopt;
        auto left = term();
        while (left && (symbol("+") || symbol("-") || word("or") || word("xor"))) {
            const std::string op = upperName(tokens[pos].text);
            ++pos;
            auto right = term();
            if (!right)
                return std::nullopt;
            const auto a = static_cast<std::uint64_t>(left->number);
            const auto b = static_cast<std::uint64_t>(right->number);
            left->number = static_cast<std::int64_t>(op == "+"    ? a + b
                                                     : op == "-"  ? a - b
                                                     : op == "OR" ? (a | b)
                                                                  : (a ^ b));
            left->isEnum = false;
        }
        return left;
    };
    ++depth;
    auto value = expr();
    if (pos != tokens.size())
        return std::nullopt;
    return value;
}

ClassModel &Importer::model(LoadedUnit &unit, const TypeDecl &decl, int depth)
{
    ClassModel &m = m_models[&decl];
    if (m.done || m.busy)
        return m;
    m.busy = true;
    m.name = decl.name;
    const ClassDecl &cls = *decl.cls;
    if (depth > MaxChain) {
        m.writable = false;
        m.done = true;
        return m;
    }
    if (cls.hasAncestor) {
        const Resolved base = lookup(unit, cls.ancestor, 0);
        if (base.found && base.decl && base.decl->form == TypeForm::Class && base.unit) {
            ClassModel &parent = model(*base.unit, *base.decl, depth + 1);
            if (parent.busy && !parent.done) {
                message(cls.ancestor.place, true,
                        "class " + std::string(decl.name) + " inherits from itself");
                m.writable = false;
            } else {
                m.parents.push_back(base.name);
                m.parents.insert(m.parents.end(), parent.parents.begin(), parent.parents.end());
                m.typeInfo = parent.typeInfo;
                m.published = parent.published;
                m.parent = &parent;
                m.writable = parent.writable;
            }
        } else if (base.found && base.systemClass) {
            m.parents.push_back(base.name);
            for (const std::string &p : systemClassParents(base.name))
                m.parents.push_back(p);
        } else if (base.unnamable) {
            message(cls.ancestor.place, false,
                    "class " + std::string(decl.name) + " is not written: its ancestor " +
                        std::string(cls.ancestor.name.substr(cls.ancestor.name.find(' ') + 1)) +
                        " is a specialization of a generic, which a description cannot name");
            m.writable = false;
        } else {
            message(cls.ancestor.place, false,
                    "ancestor not found: " + std::string(cls.ancestor.name) + " (of " +
                        std::string(decl.name) + ")");
            m.parents.emplace_back(cls.ancestor.name);
        }
    } else {
        m.parents.push_back("TObject");
    }
    m.typeInfo = m.typeInfo || cls.typeInfo;
    for (const PropertyDecl &p : cls.properties) {
        if (p.classProperty)
            continue;
        const bool isPublished = p.visibility == Visibility::Published ||
                                 (p.visibility == Visibility::Default && m.typeInfo);
        PropertyEntry entry{p.name, &p, &unit, foldedHash(p.name)};
        if (!p.typed) {
            const PropertyEntry *inherited =
                m.parent ? m.parent->declared(p.name, entry.nameHash) : nullptr;
            if (!inherited) {
                message(p.place, false,
                        "property " + std::string(p.name) + " of " + std::string(decl.name) +
                            " redeclares a property that no ancestor declares; left out");
                continue;
            }
            entry = *inherited;
            entry.name = p.name;
        } else {
            m.own.put(entry);
        }
        if (!isPublished || p.array)
            continue;
        if (entry.decl->array)
            continue;
        m.published.put(entry); // a published property keeps its place
    }
    m.busy = false;
    m.done = true;
    return m;
}

// A property's type, resolved once however many of the classes inherit it.
const Resolved &Importer::propertyType(LoadedUnit &unit, const PropertyDecl &property)
{
    if (auto known = m_propertyTypes.find(&property); known != m_propertyTypes.end())
        return known->second;
    Resolved resolved = lookup(unit, property.type, 0);
    return m_propertyTypes.emplace(&property, std::move(resolved)).first->second;
}

void Importer::writeClass(LoadedUnit &unit, const TypeDecl &decl, ImportResult &result)
{
    ClassModel &m = model(unit, decl, 0);
    if (!m.writable)
        return;
    ImportedClass out;
    out.info.TypeName = decl.name;
    out.info.Kind = TTypeKind::tkClass;
    out.info.UnitName = unit.decl.name;
    out.info.Parents = m.parents;
    out.sourcePath = unit.path;
    out.line = decl.place.line;
    out.column = decl.place.column;
    out.doc = decl.doc;
    out.info.Props.reserve(m.published.entries().size());
    if (m_settings.comments)
        out.properties.reserve(m.published.entries().size());
    for (const PropertyEntry &entry : m.published.entries()) {
        const PropertyDecl &p = *entry.decl;
        const Resolved &r = propertyType(*entry.unit, p);
        PropInfo info;
        info.Name = std::string(entry.name);
        if (r.found) {
            if (!publishable(r.kind)) {
                message(p.type.place, false,
                        "property " + std::string(entry.name) + " of type " +
                            std::string(p.type.name) + " cannot be published; left out");
                continue;
            }
            info.PropTypeName = r.name;
            info.PropTypeKind = descriptionKind(r.kind);
        } else {
            message(r.missingPlace.line ? r.missingPlace : p.type.place, false,
                    r.unnamable ? "type " + r.missing + " is a generic type; written as " +
                                      std::string(p.type.name) + ", tkUnknown"
                                : "type not found: " + r.missing);
            info.PropTypeName = p.type.name;
            info.PropTypeKind = TTypeKind::tkUnknown;
        }
        out.info.Props.push_back(std::move(info));
        if (m_settings.comments)
            out.properties.push_back({std::string(p.doc)});
    }
    for (const MethodDecl &method : decl.cls->methods)
        out.methods.push_back({method.header, method.doc});
    result.classes.push_back(std::move(out));
}

ImportResult Importer::run()
{
    ImportResult result;
    try {
        collect(result);
    } catch (...) {
        // The second thread's work at its end may be writing a class given to
        // onClass: it ends before the classes go.
        if (m_ahead)
            m_ahead->end();
        throw;
    }
    return result;
}

void Importer::collect(ImportResult &result)
{
    struct Candidate {
        LoadedUnit *unit;
        const TypeDecl *decl;
    };
    std::vector<Candidate> candidates;
    std::vector<LoadedUnit *> files;
    if (m_files.access().concurrent()) {
        m_ahead = std::make_unique<ReadAhead>(m_files, m_read, m_locator, keepFor(true),
                                              keepFor(false), m_settings.onReadAheadEnd,
                                              m_settings.betweenReads, m_settings.whileWaiting);
        std::vector<std::pair<std::string, std::string>> keyed;
        for (const std::string &file : m_settings.files)
            keyed.emplace_back(normalPath(file), file);
        m_ahead->start(keyed);
    }
    for (const std::string &file : m_settings.files) {
        LoadedUnit *unit = load(file, normalPath(file), nullptr, true);
        if (unit->failed) {
            result.stopped = true;
            continue;
        }
        if (std::find(files.begin(), files.end(), unit) != files.end())
            continue;
        files.push_back(unit);
        for (const TypeDecl &decl : unit->decl.types)
            if (decl.form == TypeForm::Class)
                candidates.push_back({unit, &decl});
    }
    // A class named by two files is written by neither.
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        byName[upperName(candidates[i].decl->name)].push_back(i);
    std::vector<bool> skip(candidates.size(), false);
    for (auto &[name, indices] : byName)
        if (indices.size() > 1) {
            for (std::size_t i : indices) {
                message(candidates[i].decl->place, true,
                        "class " + std::string(candidates[i].decl->name) +
                            " is declared in more than one file");
                skip[i] = true;
            }
            result.stopped = true;
        }
    std::set<std::string> wanted;
    for (const std::string &name : m_settings.classes)
        wanted.insert(upperName(name));
    for (const std::string &name : m_settings.classes)
        if (!byName.count(upperName(name))) {
            ImportMessage m{"larkspindle-cli", 0, 0, true,
                            "class " + name + " is declared in none of the files"};
            m_messages.push_back(m);
            result.stopped = true;
        }
    for (LoadedUnit *unit : files)
        for (const NestedClass &nested : unit->nested)
            if (wanted.empty() || wanted.count(upperName(nested.name)))
                message(nested.place, false,
                        "nested class " + nested.name +
                            " is not written: a description "
                            "cannot name it");
    // Room for every class: the ones given to onClass stay where they are.
    result.classes.reserve(candidates.size());
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (skip[i])
            continue;
        if (!wanted.empty() && !wanted.count(upperName(candidates[i].decl->name)))
            continue;
        const std::size_t before = result.classes.size();
        writeClass(*candidates[i].unit, *candidates[i].decl, result);
        if (m_settings.onClass && result.classes.size() > before)
            m_settings.onClass(result.classes.back());
    }
    // Its thread stops before the run's files go; what it read and the run
    // did not take goes with the run's other leftovers.
    if (m_ahead)
        m_ahead->stop();
    result.messages = std::move(m_messages);
}

} // namespace

ImportResult importClasses(const ImportSettings &settings, FileAccess &access)
{
    auto importer = std::make_unique<Importer>(settings, access);
    ImportResult result = importer->run();
    if (auto *disk = dynamic_cast<DiskFiles *>(&access))
        result.opened = disk->opened();
    result.leftovers = std::shared_ptr<const Importer>(std::move(importer));
    return result;
}

} // namespace pascal
