/*
 * Paints a filled panel with up to two nested one-pixel bevels. drawBevel takes the area by
 * reference and shrinks it by one pixel on each side, so the outer bevel drawn first takes the
 * outermost ring and the inner one the ring inside it. A NoBevel leaves the area as it is, so an
 * inner bevel then lands on the panel's edge.
 */
#include "components/BevelPanel.h"

#include <QPainter>

namespace {

// Draws one bevel on the edge of `area` and shrinks it by one pixel.
void drawBevel(QPainter &painter, QRect &area, BevelPanel::Bevel bevel, const QPalette &palette)
{
    if (bevel == BevelPanel::NoBevel)
        return;
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Dark);
    // Raised lights the top and left edges and darkens the bottom and right; Lowered swaps the two
    // colours.
    const QColor topLeft = bevel == BevelPanel::Raised ? light : dark;
    const QColor bottomRight = bevel == BevelPanel::Raised ? dark : light;
    painter.fillRect(QRect(area.left(), area.top(), area.width(), 1), topLeft);
    painter.fillRect(QRect(area.left(), area.top(), 1, area.height()), topLeft);
    // The bottom and right lines come last, so they take the bottom-left and top-right corner
    // pixels.
    painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), bottomRight);
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), bottomRight);
    area.adjust(1, 1, -1, -1);
}

} // namespace

BevelPanel::BevelPanel(QWidget *parent) : QWidget(parent) {}

void BevelPanel::setBevels(Bevel inner, Bevel outer)
{
    m_inner = inner;
    m_outer = outer;
    update();
}

QColor BevelPanel::color() const
{
    // An invalid colour means unset, so the fill follows the palette until setColor is given a
    // valid one.
    return m_color.isValid() ? m_color : palette().color(QPalette::Button);
}

void BevelPanel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void BevelPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect area = rect();
    painter.fillRect(area, color());
    drawBevel(painter, area, m_outer, palette());
    drawBevel(painter, area, m_inner, palette());
}
