#pragma once

#include <string>

// A stretch of visible text with one character format, as a help viewer
// shows it. Text is UTF-8; "\t" stands for a tab, "\n" for a line break
// within the paragraph (\line).
struct TextRun {
    struct Format {
        bool bold = false;
        bool italic = false;
        bool underline = false;       // \ul
        bool doubleUnderline = false; // \uldb
        bool strike = false;
        int font = 0;        // the \f number; look it up with findFont()
        int halfPoints = 24; // \fs
        int colour = 0;      // index into TopicDocument::colours; 0 is the automatic colour

        friend bool operator==(const Format &, const Format &) = default;
    };

    std::string text;
    Format format;
    int hotspot = -1; // index into Topic::hotspots when the run is a hotspot's text
};
