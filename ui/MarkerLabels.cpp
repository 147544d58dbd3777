#include "ui/MarkerLabels.h"

#include <cstddef>

namespace {

QRectF Ring(QPointF at) { return {at.x() - MarkerRingRadius, at.y() - MarkerRingRadius, 2 * MarkerRingRadius, 2 * MarkerRingRadius}; }

// The label's box on each side of its ring, `gap` pixels off the ring, in
// the order they are tried.
std::vector<QRectF> Sides(QPointF at, QSizeF size, double gap)
{
    const double r = MarkerRingRadius + gap, w = size.width(), h = size.height();
    const double x = at.x(), y = at.y();
    return {
        {x + r - 2, y - r - h + 2, w, h},  // up right, where a number goes first
        {x + r - 2, y + r - 2, w, h},      // down right
        {x - r - w + 2, y - r - h + 2, w, h},
        {x - r - w + 2, y + r - 2, w, h},
        {x + r, y - h / 2, w, h},  // right
        {x - r - w, y - h / 2, w, h},
        {x - w / 2, y - r - h, w, h},  // above
        {x - w / 2, y + r, w, h},
    };
}

}  // namespace

std::vector<MarkerLabel> PlaceMarkerLabels(const std::vector<QPointF>& points, const std::vector<QSizeF>& sizes,
                                           const QRectF& area)
{
    std::vector<MarkerLabel> placed;
    const auto free = [&](const QRectF& box, std::size_t self) {
        if (!area.contains(box)) return false;
        for (std::size_t k = 0; k < points.size(); ++k)
            if (k != self && box.intersects(Ring(points[k]))) return false;
        for (const MarkerLabel& other : placed)
            if (box.intersects(other.box)) return false;
        return true;
    };
    for (std::size_t k = 0; k < points.size(); ++k) {
        MarkerLabel label;
        bool found = false;
        for (const double gap : {0.0, 4.0, 9.0, 15.0, 22.0}) {
            for (const QRectF& box : Sides(points[k], sizes[k], gap))
                if (free(box, k)) {
                    label = {box, gap > 0.0};
                    found = true;
                    break;
                }
            if (found) break;
        }
        // Nowhere free (markers packed tighter than their numbers): the
        // first side, as before.
        if (!found) label = {Sides(points[k], sizes[k], 0.0).front(), false};
        placed.push_back(label);
    }
    return placed;
}
