/*
 * Maps Free Pascal's type kinds to the kinds that type descriptions know, tells which kinds a
 * published property may have, and looks up the types of System and ObjPas by name. The name
 * lookup builds its two maps once, on its first call, from systemTypes().
 */
#include "pascal/SystemTypes.h"

#include "pascal/PascalLexer.h"

#include <unordered_map>

namespace pascal {

TTypeKind descriptionKind(FpcKind kind)
{
    // Kinds that descriptions lack fold into a near one: Bool into enumeration, object into
    // record, QWord into Int64, and the Unicode kinds into the wide ones. Any kind not listed,
    // such as procedure variables or pointers, gives tkUnknown.
    switch (kind) {
    case FpcKind::tkInteger:
        return TTypeKind::tkInteger;
    case FpcKind::tkChar:
        return TTypeKind::tkChar;
    case FpcKind::tkEnumeration:
    case FpcKind::tkBool:
        return TTypeKind::tkEnumeration;
    case FpcKind::tkFloat:
        return TTypeKind::tkFloat;
    case FpcKind::tkSet:
        return TTypeKind::tkSet;
    case FpcKind::tkMethod:
        return TTypeKind::tkMethod;
    case FpcKind::tkSString:
        return TTypeKind::tkString;
    case FpcKind::tkLString:
    case FpcKind::tkAString:
        return TTypeKind::tkLString;
    case FpcKind::tkWString:
    case FpcKind::tkUString:
        return TTypeKind::tkWString;
    case FpcKind::tkVariant:
        return TTypeKind::tkVariant;
    case FpcKind::tkArray:
        return TTypeKind::tkArray;
    case FpcKind::tkRecord:
    case FpcKind::tkObject:
        return TTypeKind::tkRecord;
    case FpcKind::tkInterface:
    case FpcKind::tkInterfaceRaw:
        return TTypeKind::tkInterface;
    case FpcKind::tkClass:
        return TTypeKind::tkClass;
    case FpcKind::tkWChar:
    case FpcKind::tkUChar:
        return TTypeKind::tkWChar;
    case FpcKind::tkInt64:
    case FpcKind::tkQWord:
        return TTypeKind::tkInt64;
    case FpcKind::tkDynArray:
        return TTypeKind::tkDynArray;
    default:
        return TTypeKind::tkUnknown;
    }
}

bool publishable(FpcKind kind)
{
    // "This kind of property cannot be published": records, objects, static
    // arrays, pointers and plain procedure variables (probed with fpc 3.2.2).
    switch (kind) {
    case FpcKind::tkRecord:
    case FpcKind::tkObject:
    case FpcKind::tkArray:
    case FpcKind::tkPointer:
    case FpcKind::tkProcVar:
    // File and helper types are refused as well.
    case FpcKind::tkFile:
    case FpcKind::tkHelper:
        return false;
    default:
        return true;
    }
}

const SystemType *findSystemType(std::string_view name, bool objPas)
{
    // A function-local static, so it is built once, even when threads first call at the same time;
    // emplace keeps the first of two types with the same upper-case name.
    static const auto index = [] {
        std::unordered_map<std::string, const SystemType *> system, objpas;
        for (const SystemType &type : systemTypes())
            (type.objPas ? objpas : system).emplace(upperName(type.name), &type);
        return std::make_pair(system, objpas);
    }();
    const std::string key = upperName(name);
    // ObjPas is looked at first, so its type hides a System type of the same name; without a match
    // the search falls back to System.
    if (objPas) {
        auto found = index.second.find(key);
        if (found != index.second.end())
            return found->second;
    }
    auto found = index.first.find(key);
    return found == index.first.end() ? nullptr : found->second;
}

std::vector<std::string> systemClassParents(std::string_view typeName)
{
    if (sameName(typeName, "TContainedObject"))
        return {"TAggregatedObject", "TObject"};
    if (sameName(typeName, "TObject"))
        return {};
    // Any other name, whether or not it is a class of System, gets TObject as its only ancestor.
    return {"TObject"};
}

} // namespace pascal
