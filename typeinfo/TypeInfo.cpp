#include "typeinfo/TypeInfo.h"

#include <array>

std::string typeKindName(TTypeKind kind)
{
    static const std::array<const char *, 18> names = {
        "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
        "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
        "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray",
    };
    auto index = static_cast<std::size_t>(kind);
    return index < names.size() ? names[index] : "tkUnknown";
}
