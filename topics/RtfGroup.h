#pragma once

#include "topics/Paragraph.h"
#include "topics/TextRun.h"

// What a group of the RTF file is in: the reader keeps one on a stack for
// every open group, each starting as a copy of the one around it.
struct RtfGroup {
    enum class Destination { Body, Skipped, FontTable, ColourTable, Footnote };

    Destination destination = Destination::Body;
    TextRun::Format format;
    bool hidden = false;
    Paragraph::Format paragraph;
    int unicodeSkip = 1; // \uc: the fallback characters after each \u
    bool opensFootnote = false;
};
