#pragma once
#include <QFont>
#include <QPainter>
#include <QString>

// What the markers over the panels and the disc share: their small bold
// face, and a label with a white halo, readable on any picture.
QFont MarkerFont(const QFont& base);
void DrawHaloText(QPainter& painter, QPointF at, const QFont& font, const QString& text);
// Pin `number` (from 1) over pixel (x, y): a square told apart from
// 標示九點's rings, filled when selected, its blue outline `outline` wide.
void DrawPin(QPainter& painter, const QFont& font, int x, int y, int number, bool selected, qreal outline);
