/*
 * Draws the two About-box pictures with QPainter on transparent pixmaps of fixed size and returns
 * them. Coordinates are whole pixels of those sizes, and the order of the drawing calls decides
 * what lies on top.
 */
#include "components/AboutPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

QPixmap helpPagePicture()
{
    QPixmap picture(32, 32);
    // The transparent fill leaves everything outside the page polygon and the letter see-through.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);

    // The page, its top-right corner folded over.
    const QPolygon page({{5, 1}, {21, 1}, {27, 7}, {27, 30}, {5, 30}});
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawPolygon(page);
    // The grey triangle is drawn after the page, so it covers the page's cut-off corner and shows
    // it folded.
    painter.setBrush(QColor(192, 192, 192));
    painter.drawPolygon(QPolygon({{21, 1}, {21, 7}, {27, 7}}));

    // Antialiasing is turned on only now, so the page edges above stay sharp one-pixel lines.
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0, 0, 255);
    QPen stroke(blue, 3.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    painter.setPen(stroke);
    painter.setBrush(Qt::NoBrush);
    QPainterPath hook;
    const QRectF bow(11.5, 7.5, 9.0, 8.0);
    // The arc starts at 170° and sweeps 260° clockwise to 170 − 260 = −90°. That is the bottom of
    // the bow, at (16, 15.5), since the centre x is 11.5 + 4.5 and the bottom y is 7.5 + 8. From
    // there the line drops the stem to (16, 20.5).
    hook.arcMoveTo(bow, 170.0);
    hook.arcTo(bow, 170.0, -260.0);
    hook.lineTo(16.0, 20.5);
    painter.drawPath(hook);
    painter.setPen(Qt::NoPen);
    painter.setBrush(blue);
    // The dot is a 3 by 3 square centred on x = 16, under the stem's end.
    painter.drawRect(QRectF(14.5, 23.0, 3.0, 3.0));
    return picture;
}

QPixmap componentAboutPicture()
{
    QPixmap picture(30, 30);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The letter, as two slanted strokes and a bar.
    QPen letter(QColor(0, 0, 128), 3.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(letter);
    painter.drawPolyline(QPolygonF({{2.0, 22.0}, {8.5, 2.0}, {15.0, 22.0}}));
    painter.drawLine(QPointF(5.0, 15.0), QPointF(12.0, 15.0));

    // The hand below and to the right, its finger pointing at the letter.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The hand's shapes are outlined in black and filled light yellow.
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 204));
    painter.drawRoundedRect(QRectF(10.5, 19.5, 9.0, 3.0), 1.5, 1.5); // finger
    painter.drawRoundedRect(QRectF(17.5, 19.5, 7.0, 8.0), 2.0, 2.0); // fist
    painter.drawLine(19, 24, 24, 24);                                // folded fingers
    painter.drawLine(19, 26, 24, 26);
    painter.drawLine(18, 22, 21, 22); // thumb
    painter.setBrush(QColor(0, 0, 160));
    painter.drawRect(25, 18, 3, 10); // cuff
    return picture;
}
