#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The kinds of types, in their fixed order; properties of kind tkMethod are
// the events of a class.
enum class TTypeKind {
    tkUnknown,
    tkInteger,
    tkChar,
    tkEnumeration,
    tkFloat,
    tkString,
    tkSet,
    tkClass,
    tkMethod,
    tkWChar,
    tkLString,
    tkWString,
    tkVariant,
    tkArray,
    tkRecord,
    tkInterface,
    tkInt64,
    tkDynArray,
};

// The identifier of the kind, as the type report prints it.
std::string typeKindName(TTypeKind kind);

// The kind of that name, in any letter case.
std::optional<TTypeKind> typeKindNamed(std::string_view name);

struct PropInfo {
    std::string Name;
    std::string PropTypeName;
    TTypeKind PropTypeKind = TTypeKind::tkUnknown;
};

// The type information of one registered component class, built in or
// described in a file.
struct ClassTypeInfo {
    std::string TypeName;
    TTypeKind Kind = TTypeKind::tkClass;
    int InstanceSize = 0;
    std::vector<std::string> Parents; // direct parent first, root last
    std::string UnitName;
    std::vector<PropInfo> Props; // published properties, in no particular order

    std::int16_t PropCount() const { return static_cast<std::int16_t>(Props.size()); }
};
