#pragma once

#include <QIcon>

// The seven 16 by 16 glyphs of the main window's image list, drawn here so
// the tool carries no image files.
enum class Glyph { Exit, OpenProject, Options, Help, RtfFile, ProjectFile, Contents };

QIcon glyphIcon(Glyph glyph);
