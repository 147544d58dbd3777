#pragma once
#include <cstddef>
#include <cstdint>

// A selection by colour: every bound inclusive. A hue range whose start is
// past its end wraps through 0 (hueFrom 350, hueTo 10: H >= 350 or H <= 10).
struct ColourRange {
    double hueFrom = 0.0, hueTo = 360.0;
    double saturationFrom = 0.0, saturationTo = 1.0;
    double intensityFrom = 0.0, intensityTo = 255.0;

    bool operator==(const ColourRange&) const = default;
};

inline bool InRange(const ColourRange& r, double h, double s, double i)
{
    const bool hue = r.hueFrom <= r.hueTo ? h >= r.hueFrom && h <= r.hueTo : h >= r.hueFrom || h <= r.hueTo;
    return hue && s >= r.saturationFrom && s <= r.saturationTo && i >= r.intensityFrom && i <= r.intensityTo;
}

// The hue range `halfWidth` degrees either side of `hue`, its ends on the
// circle [0, 360): a range that crosses 0 wraps. A half width of 180 or more
// is the whole circle.
ColourRange CentredOn(ColourRange range, double hue, double halfWidth);

// The selection the workspace's selection view paints by: one per process,
// like the planes. The window's 依色彩選取 and hsi-cli's segment set it.
ColourRange& WorkspaceSelection();

// How many of the workspace's samples the range selects, by H, S and I as
// they stand.
std::uint64_t CountSelected(const ColourRange& range);
// How many of `n` samples given as planes the range selects.
std::uint64_t CountSelected(const ColourRange& range, const double* h, const double* s, const std::uint8_t* i,
                            std::size_t n);
