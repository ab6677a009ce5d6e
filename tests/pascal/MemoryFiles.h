#pragma once

#include "pascal/PascalImport.h"
#include "pascal/SourceFiles.h"
#include "platform/InOutError.h"

#include <map>
#include <mutex>
#include <string>

// Units held in memory, by path; names are found as on disk, an exact
// match first, else one that differs in letter case. A concurrent one lets
// the import read units ahead on its second thread, as it does on disk.
class MemoryFiles : public pascal::FileAccess {
public:
    explicit MemoryFiles(bool concurrent = false) : m_concurrent(concurrent) {}

    std::map<std::string, std::string> files;

    bool concurrent() const override { return m_concurrent; }

    std::string find(const std::string &folder, const std::string &name) override
    {
        const std::lock_guard lock(m_mutex);
        const std::string wanted = folder + name;
        if (files.count(wanted))
            return wanted;
        for (const auto &[path, bytes] : files)
            if (pascal::sameName(path, wanted))
                return path;
        return {};
    }
    pascal::FileBytes read(const std::string &path) override
    {
        const std::lock_guard lock(m_mutex);
        auto found = files.find(path);
        if (found == files.end())
            throw InOutError(InOutError::FileNotFound);
        return found->second;
    }

private:
    bool m_concurrent;
    std::mutex m_mutex;
};

// The class as one line: "Parents | Name=Type, kind; ..."
inline std::string classLine(const pascal::ImportedClass &c)
{
    std::string text;
    for (const std::string &p : c.info.Parents)
        text += (text.empty() ? "" : ", ") + p;
    text += " |";
    for (const PropInfo &p : c.info.Props)
        text += " " + p.Name + "=" + p.PropTypeName + ", " + typeKindName(p.PropTypeKind) + ";";
    return text;
}

inline std::string messageLines(const pascal::ImportResult &result)
{
    std::string text;
    for (const pascal::ImportMessage &m : result.messages)
        text += m.formatted() + "\n";
    return text;
}
