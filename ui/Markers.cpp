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
    painter.strokePath(path, QPen(Qt::white, 3));
    painter.fillPath(path, Qt::black);
}
