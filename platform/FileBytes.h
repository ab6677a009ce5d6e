#pragma once

#include <string>

// The whole content of a regular file, byte for byte. Every failure raises
// InOutError; anything but a regular file (a folder, a pipe, a device) is
// refused without being opened, so a read never blocks or runs forever.
std::string readFileBytes(const std::string &path);
