/*
 * Paints each Glyph value with QPainter onto a transparent pixmap, so icons need no image files.
 * glyphIcon asks paintGlyph for the same glyph at scale 1 and scale 2 and puts both pixmaps into
 * one QIcon. paintGlyph scales the painter so that every drawing helper works on a 16 by 16 grid
 * whatever the pixmap size. The helpers share drawPage and drawQuestionMark. Coordinates ending in
 * .5 put one-unit pen strokes on pixel centres, so outlines stay crisp at scale 1.
 */
#include "app/Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

void drawQuestionMark(QPainter &p, const QRectF &box, const QColor &color)
{
    QFont font = p.font();
    font.setBold(true);
    // The pixel size equals the box height, so the mark fills the box vertically: a box 14 units
    // high gives a 14-pixel font.
    font.setPixelSize(int(box.height()));
    p.setFont(font);
    p.setPen(color);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

void drawPage(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    QPainterPath page;
    page.moveTo(r.left(), r.top());
    // The outline cuts 3 units off the top-right corner, giving the page a folded corner.
    page.lineTo(r.right() - 3, r.top());
    page.lineTo(r.right(), r.top() + 3);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.drawPath(page);
}

void drawDoor(QPainter &p)
{
    p.setPen(QPen(QColor(60, 40, 20), 1));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setBrush(QColor(255, 210, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(10.5, 8.5), 1, 1);
}

void drawHand(QPainter &p)
{
    p.setPen(QPen(QColor(120, 70, 30), 1));
    p.setBrush(QColor(250, 205, 160));
    for (int f = 0; f < 4; ++f)
        p.drawRoundedRect(QRectF(3.5 + f * 2.5, 2.5 + (f == 0 || f == 3 ? 2 : 0), 2.5, 8), 1, 1);
    p.drawRoundedRect(QRectF(3.5, 7.5, 10, 7), 2, 2);
    p.drawRoundedRect(QRectF(0.5, 7.5, 4, 2.5), 1, 1);
}

void drawHelpDisc(QPainter &p)
{
    p.setPen(QPen(QColor(160, 120, 0), 1));
    p.setBrush(QColor(255, 220, 0));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    drawQuestionMark(p, QRectF(1, 1, 14, 14), QColor(0, 0, 160));
}

void drawTextDocument(QPainter &p)
{
    drawPage(p, QRectF(2.5, 1.5, 11, 13));
    p.setPen(QPen(QColor(0, 0, 128), 1));
    // y runs 5, 7, 9 and 11, so four text lines are drawn; the added 0.5 centres each on a pixel
    // row.
    for (int y = 5; y <= 12; y += 2)
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
}

void drawQuestionWithPen(QPainter &p)
{
    drawQuestionMark(p, QRectF(0, 0, 11, 14), QColor(0, 0, 200));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(200, 30, 30));
    QPolygonF pen;
    pen << QPointF(8.5, 14.5) << QPointF(9.5, 11.5) << QPointF(14.5, 6.5) << QPointF(15.5, 7.5)
        << QPointF(10.5, 12.5);
    p.drawPolygon(pen);
}

void drawBook(QPainter &p)
{
    p.setPen(QPen(QColor(0, 60, 0), 1));
    p.setBrush(QColor(0, 128, 64));
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 9, 11));
    drawQuestionMark(p, QRectF(4, 1, 10, 12), QColor(0, 0, 200));
}

QPixmap paintGlyph(Glyph glyph, int scale)
{
    QPixmap pixmap(16 * scale, 16 * scale);
    // The pixmap starts with undefined content, so it is cleared to transparent before anything is
    // drawn.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // With scale 2 the pixmap is 32 by 32, and a helper's point (10.5, 8.5) lands at (21, 17).
    p.scale(scale, scale);
    switch (glyph) {
    case Glyph::Exit:
        drawDoor(p);
        break;
    case Glyph::OpenProject:
        drawPage(p, QRectF(2.5, 1.5, 11, 13));
        drawQuestionMark(p, QRectF(3, 3, 10, 11), QColor(0, 0, 200));
        break;
    case Glyph::Options:
        drawHand(p);
        break;
    case Glyph::Help:
        drawHelpDisc(p);
        break;
    case Glyph::RtfFile:
        drawTextDocument(p);
        break;
    case Glyph::ProjectFile:
        drawQuestionWithPen(p);
        break;
    case Glyph::Contents:
        drawBook(p);
        break;
    }
    return pixmap;
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    QIcon icon;
    // Both sizes go into one icon, so Qt can pick the sharper one on high-density screens.
    icon.addPixmap(paintGlyph(glyph, 1));
    icon.addPixmap(paintGlyph(glyph, 2));
    return icon;
}
