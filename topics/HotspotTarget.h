#pragma once

#include "topics/Hotspot.h"

#include <string_view>

// Fills target, window, file and macro from a hotspot's trimmed hidden text:
// a leading '%' or '*' is dropped, "!..." is a macro, and "id>window",
// "id@file" and "id@file>window" are taken apart.
void applyHiddenText(Hotspot &hotspot, std::string_view hidden);
