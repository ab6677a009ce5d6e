#pragma once

#include <cctype>
#include <string>

// A test case's description as a name gtest accepts: letters and digits,
// every other character an underscore.
inline std::string caseName(const std::string &description)
{
    std::string name;
    for (char ch : description)
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
}
