#pragma once

#include "settings/ToolSettings.h"

#include <string>
#include <string_view>

// The settings file that sits beside the executable.
inline constexpr std::string_view SettingsFileName = "Larkspindle.Ini";

// folder is the executable's folder with its trailing separator.
std::string settingsFilePath(const std::string &folder);

// Sets every field from the settings file in folder; a key that is absent (or
// a file that is missing or unreadable) gives the field its default: the
// folder followed by the template's file name, or the empty text for the help
// compiler.
void LoadSettings(ToolSettings &settings, const std::string &folder);

// The same from a settings file elsewhere, for the command-line tool; the
// defaults still name the files in folder.
void loadSettingsFrom(ToolSettings &settings, const std::string &path, const std::string &folder);

// Writes the twelve fields, in order, each as a write of its own, so a
// failure at one key leaves the keys before it written. Raises
// ProfileWriteError ("Unable to write to <path>").
void SaveSettings(const ToolSettings &settings, const std::string &folder);
