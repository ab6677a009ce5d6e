#pragma once

#include <string>
#include <string_view>

// Whole files read and written in one go, for formats that are not read line
// by line. Every failure raises InOutError.
std::string readWholeFile(const std::string &path);

// Creates or empties the file and writes the bytes.
void writeWholeFile(const std::string &path, std::string_view bytes);
