/*
 * Drawing helpers shared by the markers: a 10-pixel bold face, text given a halo by stroking its
 * outline white and then filling it black, and a pin square with the same white-under-colour
 * outline.
 */
#include "ui/Markers.h"

#include <QPainterPath>

QFont MarkerFont(const QFont& base)
{
    QFont font = base;
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}

void DrawHaloText(QPainter& painter, QPointF at, const QFont& font, const QString& text)
{
    QPainterPath path;
    path.addText(at, font, text);
    // Stroking before filling leaves the white halo under the black glyphs.
    painter.strokePath(path, QPen(Qt::white, 3));
    painter.fillPath(path, Qt::black);
}

void DrawPin(QPainter& painter, const QFont& font, int x, int y, int number, bool selected, qreal outline)
{
    // A 7×7 square centred on the pixel's centre, (x + 0.5, y + 0.5).
    const QRectF square(x + 0.5 - 3.5, y + 0.5 - 3.5, 7, 7);
    painter.setBrush(selected ? QBrush(QColor(255, 230, 0)) : QBrush(Qt::NoBrush));
    // A white pen 3 wide is drawn first, then the blue outline over it, giving the square a halo
    // like the text.
    painter.setPen(QPen(Qt::white, 3));
    painter.drawRect(square);
    painter.setPen(QPen(QColor(0, 60, 220), outline));
    painter.drawRect(square);
    DrawHaloText(painter, square.topRight() + QPointF(2, 0), font, QString("#%1").arg(number));
}
