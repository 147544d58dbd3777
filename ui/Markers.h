#pragma once
#include <QFont>
#include <QPainter>
#include <QString>

// What the markers over the panels and the disc share: their small bold
// face, and a label with a white halo, readable on any picture.
QFont MarkerFont(const QFont& base);
void DrawHaloText(QPainter& painter, QPointF at, const QFont& font, const QString& text);
