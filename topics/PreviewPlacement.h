#pragma once

#include <QRect>
#include <QSize>

// Where the preview opens: wholly on the screen of the main window, beside
// it on the right where it fits there, else on its left, else over it. size
// is the preview's frame; available, the screen's area without its panels.
QRect previewPlacement(const QRect &mainWindow, const QSize &size, const QRect &available);
