/*
 * Converts between a TTypeKind and its identifier by position in KindNames, whose order must match
 * the enum's order.
 */
#include "typeinfo/TypeInfo.h"

#include "platform/AsciiText.h"

#include <array>

namespace {

constexpr std::array<const char *, 18> KindNames = {
    "tkUnknown", "tkInteger", "tkChar",   "tkEnumeration", "tkFloat",   "tkString",
    "tkSet",     "tkClass",   "tkMethod", "tkWChar",       "tkLString", "tkWString",
    "tkVariant", "tkArray",   "tkRecord", "tkInterface",   "tkInt64",   "tkDynArray",
};

} // namespace

std::string typeKindName(TTypeKind kind)
{
    auto index = static_cast<std::size_t>(kind);
    // A value outside the table prints as "tkUnknown".
    return index < KindNames.size() ? KindNames[index] : "tkUnknown";
}

std::optional<TTypeKind> typeKindNamed(std::string_view name)
{
    // A linear search that ignores letter case: "TKCLASS" matches index 7 and gives tkClass.
    for (std::size_t index = 0; index < KindNames.size(); ++index)
        if (ascii::equalsNoCase(name, KindNames[index]))
            return static_cast<TTypeKind>(index);
    return std::nullopt;
}
