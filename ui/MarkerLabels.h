#pragma once
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <vector>

// Where the numbers of numbered markers go, so that no number covers another
// number or another marker's ring: each beside its own ring on the first
// side where it fits (up and to the right first), or else farther out, with
// a line drawn back to its ring.
struct MarkerLabel {
    QRectF box;
    bool leader = false;  // placed away from its ring: draw a line to it
};

// The half-width of a marker's ring with its halo, in pixels.
inline constexpr double MarkerRingRadius = 5.0;

// `points` are the rings' centres, `sizes` their labels' sizes; the labels
// stay inside `area` where they can.
std::vector<MarkerLabel> PlaceMarkerLabels(const std::vector<QPointF>& points, const std::vector<QSizeF>& sizes,
                                           const QRectF& area);
