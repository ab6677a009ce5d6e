#pragma once

#include <array>
#include <string_view>

// The placeholders of the sections, each in the order its section replaces
// them. Every placeholder the tool knows has the shape _Name_: the row of
// stretches that makes pages fast needs one delimiter shared by all of a
// section's placeholders.
namespace section_placeholders {

inline constexpr std::array<std::string_view, 2> mainPage{"_CompDescription_", "_CompNote_"};
inline constexpr std::string_view propertyItem = "_PropName_";
inline constexpr std::array<std::string_view, 4> propertyPage{"_PropDescription_", "_PropNote_",
                                                              "_PropName_", "_PropType_"};
inline constexpr std::string_view methodItem = "_MethodName_";
inline constexpr std::array<std::string_view, 5> methodPage{
    "_MethodDescription_", "_MethodNote_", "_MethodName_", "_MethodType_", "_MethodDetail_"};
inline constexpr std::string_view eventItem = "_EventName_";
inline constexpr std::array<std::string_view, 2> eventPage{"_EventName_", "_EventType_"};

} // namespace section_placeholders
