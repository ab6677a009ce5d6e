#pragma once

#include "typeinfo/TypeInfo.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Raised for type information that does not describe a class.
class InvalidTypeInformation : public std::runtime_error {
public:
    InvalidTypeInformation() : std::runtime_error("Invalid type information") {}
};

// The name order of properties: each byte with bit 5 cleared, compared as
// unsigned; on a tie of the common part the shorter name is less.
int CompareFolded(std::string_view a, std::string_view b);

// Sorts the first count references in place by name (a quicksort whose exact
// steps fix the order of names that compare equal).
void SortPropsByName(const PropInfo **props, int count);
void SortPropsByName(std::vector<const PropInfo *> &props);

// Appends the report of the class to lines; does not clear them.
void WriteTypeReport(const ClassTypeInfo &info, std::vector<std::string> &lines);

// The extension that follows the unit name on the "Defined in: " line.
inline constexpr std::string_view UnitFileExtension = ".pas";
