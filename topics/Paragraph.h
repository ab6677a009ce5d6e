#pragma once

#include "topics/TextRun.h"

#include <vector>

// One paragraph of a topic, ended by \par, \page or the end of the topic.
// Measures are in twips, as the file gives them.
struct Paragraph {
    enum class Alignment { Left, Centre, Right, Justified };

    struct Format {
        int leftIndent = 0;      // \li
        int rightIndent = 0;     // \ri
        int firstLineIndent = 0; // \fi, relative to leftIndent
        int spaceBefore = 0;     // \sb
        int spaceAfter = 0;      // \sa
        Alignment alignment = Alignment::Left;
        bool keepWithNext = false; // \keepn: the non-scrolling region of a help topic

        friend bool operator==(const Format &, const Format &) = default;
    };

    Format format;
    std::vector<TextRun> runs;
};
