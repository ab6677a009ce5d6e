#pragma once

#include "typeinfo/TypeInfo.h"

#include <string>
#include <string_view>

// What reading a class description file found: the class, or the first
// problem that rejects the whole file.
struct ClassDescription {
    ClassTypeInfo info;
    // Line of the first problem (0 for a missing section or key); 0 when the
    // file was taken.
    int problemLine = 0;
    std::string problem; // empty when the file was taken
    // The line of TypeName, where a clash of the class name is reported.
    int typeNameLine = 0;

    bool accepted() const { return problem.empty(); }
};

// Parses the bytes of one description file (one class a file). The name and
// the problems of a file that no other file can see are checked here; whether
// its class is already known is for the registry to say.
ClassDescription parseClassDescription(std::string_view bytes);

// The message of a rejected file: "<path>: line <N>: <reason>".
std::string rejectionMessage(std::string_view path, int line, std::string_view reason);
