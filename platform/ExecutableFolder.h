#pragma once

#include <string>

// The full path of the running executable up to and including its last path
// separator. The tool's settings, history and help file live there.
std::string executableFolder();
