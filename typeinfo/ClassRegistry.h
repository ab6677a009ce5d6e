#pragma once

#include "typeinfo/TypeInfo.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The registered component classes: the built-in ones first, then those of
// the description files in the order they were read.
class ClassRegistry {
public:
    // The built-in classes come from the programs, which know the components.
    explicit ClassRegistry(std::vector<const ClassTypeInfo *> builtIn);

    const std::vector<const ClassTypeInfo *> &classes() const { return m_classes; }

    // The class of that type name, compared without regard to letter case.
    const ClassTypeInfo *find(std::string_view typeName) const;

    // Reads one description file (of any name) or every description file of
    // a folder. A file is taken whole or not at all; each rejected file adds
    // one message "<path>: line <N>: <reason>" to rejections. A file reached
    // before, by its real path, is not read again.
    void readDescriptions(const std::string &path, std::vector<std::string> &rejections);

    // The folder "classes" in the tool's folder (given with its trailing
    // separator); a missing folder is no error.
    void readClassesFolder(const std::string &toolFolder, std::vector<std::string> &rejections);

private:
    void readFolder(const std::string &folder, std::vector<std::string> &rejections);
    void readFile(const std::string &path, std::vector<std::string> &rejections);

    std::vector<std::unique_ptr<const ClassTypeInfo>> m_described;
    std::vector<const ClassTypeInfo *> m_classes;
    std::set<std::string> m_readFiles; // real paths
};
