#pragma once

#include "typeinfo/TypeInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace pascal {

// The kinds of Free Pascal 3.2.2's type information (TypInfo.TTypeKind).
enum class FpcKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkSet,
    tkMethod,
    tkSString,
    tkLString,
    tkAString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkClass,
    tkObject,
    tkWChar,
    tkBool,
    tkInt64,
    tkQWord,
    tkDynArray,
    tkInterfaceRaw,
    tkProcVar,
    tkUString,
    tkUChar,
    tkHelper,
    tkFile,
    tkClassRef,
    tkPointer,
};

// The compiler's kind as one of the 18 kinds that descriptions know.
TTypeKind descriptionKind(FpcKind kind);

// A kind the compiler lets a published property have.
bool publishable(FpcKind kind);

struct SystemType {
    const char *name;     // as System or ObjPas declares it
    const char *typeName; // as type information names it
    FpcKind kind;
    bool objPas; // declared by ObjPas, in scope in modes objfpc and delphi only
};

const std::vector<SystemType> &systemTypes();

// A type of System, or of ObjPas when objPas is true, by its name in any
// letter case; nullptr for none.
const SystemType *findSystemType(std::string_view name, bool objPas);

// The ancestors of a class of System, direct parent first; empty for TObject.
std::vector<std::string> systemClassParents(std::string_view typeName);

} // namespace pascal
