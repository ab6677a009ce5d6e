#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pascal {

// A file's bytes and what keeps them in place: the string they were read
// into, or the file's mapping. Tokens point into them for the whole run.
class FileBytes {
public:
    // Implicit: a file read, or held in memory by a test, is a string.
    FileBytes(std::string text)
        : m_keep(std::make_shared<const std::string>(std::move(text))),
          m_view(*static_cast<const std::string *>(m_keep.get()))
    {
    }
    FileBytes(std::shared_ptr<const void> keep, std::string_view view)
        : m_keep(std::move(keep)), m_view(view)
    {
    }
    std::string_view view() const { return m_view; }

private:
    std::shared_ptr<const void> m_keep;
    std::string_view m_view;
};

// How the reader reaches the files: the real folders, or in tests and the
// fuzz target a single file held in memory.
class FileAccess {
public:
    virtual ~FileAccess() = default;
    // Whether two threads may call find and read at once.
    virtual bool concurrent() const { return false; }
    // The path of the file called name in folder, an exact match first, else
    // one that differs in letter case only; empty when there is none.
    virtual std::string find(const std::string &folder, const std::string &name) = 0;
    // The whole file, a regular file only; failures raise InOutError.
    virtual FileBytes read(const std::string &path) = 0;
};

// The folders of the real file system; each folder is listed once a run.
class DiskFiles : public FileAccess {
public:
    bool concurrent() const override { return true; }
    std::string find(const std::string &folder, const std::string &name) override;
    FileBytes read(const std::string &path) override;
    // Every file read (for the benchmark's comparison with cat); units read
    // ahead make the order vary from run to run.
    std::vector<std::string> opened() const;

protected:
    void noteOpened(const std::string &path);
    static FileBytes readBytes(const std::string &path);

private:
    // A folder's names in the folder's order, and the first of each upper
    // case; names that differ in letter case only are rare.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const
        {
            return std::hash<std::string_view>{}(name);
        }
    };
    struct Listing {
        std::vector<std::string> names;
        // Found by a name upper-cased on the stack: a run looks for thousands.
        std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> firstByUpper;
    };
    const Listing &listing(const std::string &folder, std::unique_lock<std::mutex> &lock);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Listing> m_listings;
    std::vector<std::string> m_opened;
};

struct SourceFile {
    std::string path;
    std::string folder; // with its trailing separator; empty for the current folder
    FileBytes content;
    std::string_view bytes() const { return content.view(); }
};

// The files one run has read; a Place's file is an index into this table.
// Units read ahead on another thread add theirs too; a file stays where it
// was put, so its bytes may be read without the lock.
class SourceFiles {
public:
    explicit SourceFiles(FileAccess &access) : m_access(access) {}

    std::uint32_t add(const std::string &path, FileBytes bytes);
    // A file read before, by the path it was read by: include files are read once.
    std::optional<std::uint32_t> find(const std::string &path) const;
    const SourceFile &file(std::uint32_t index) const;
    std::size_t size() const;
    FileAccess &access() { return m_access; }

private:
    FileAccess &m_access;
    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<SourceFile>> m_files;
    std::unordered_map<std::string, std::uint32_t> m_byPath;
};

std::string folderOf(const std::string &path);

} // namespace pascal
