#pragma once

#include "topics/SourcePosition.h"

#include <optional>
#include <string>

// Visible text marked as a jump (\uldb, \strike) or a popup (\ul), followed
// by the hidden (\v) text that names where it leads.
struct Hotspot {
    enum class Kind { Jump, Popup };

    std::string text;                  // the visible text, trimmed, UTF-8
    std::string target;                // the context string; for a macro, its whole text from "!"
    std::optional<std::string> window; // from "id>window"
    std::optional<std::string> file;   // from "id@file": the target lies in another help file
    Kind kind = Kind::Jump;
    bool macro = false;
    // Whether the target is a context string of this file; empty for a
    // macro and for a target in another help file, which are not checked.
    std::optional<bool> defined;
    SourcePosition where; // the first byte of the hidden text
};
