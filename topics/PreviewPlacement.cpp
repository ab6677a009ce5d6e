#include "topics/PreviewPlacement.h"

#include <algorithm>

namespace {

constexpr int gap = 8;

// The rectangle moved, not shrunk, into the area where it can be; one larger
// than the area keeps its top left corner in it.
QRect keptWithin(QRect rect, const QRect &area)
{
    rect.moveLeft(std::max(area.left(), std::min(rect.left(), area.right() + 1 - rect.width())));
    rect.moveTop(std::max(area.top(), std::min(rect.top(), area.bottom() + 1 - rect.height())));
    return rect;
}

} // namespace

QRect previewPlacement(const QRect &mainWindow, const QSize &size, const QRect &available)
{
    const QSize shown = size.boundedTo(available.size());
    const auto fitsAcross = [&](const QRect &rect) {
        return rect.left() >= available.left() && rect.right() <= available.right();
    };
    const QRect right(QPoint(mainWindow.right() + 1 + gap, mainWindow.top()), shown);
    if (fitsAcross(right))
        return keptWithin(right, available);
    const QRect left(QPoint(mainWindow.left() - gap - shown.width(), mainWindow.top()), shown);
    if (fitsAcross(left))
        return keptWithin(left, available);
    return keptWithin(QRect(mainWindow.topLeft(), shown), available);
}
