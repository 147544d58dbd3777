#pragma once
#include <array>
#include <cstdint>
#include <vector>

// An edit of the workspace's H, S and I: the controls of 調整 HSI, and
// hsi-cli's adjust and equalize. Applied in this order: the hue rotated, the
// saturation and the intensity scaled, the intensity's histogram equalized;
// then R, G and B rebuilt from them.
struct HsiEdit {
    double hueRotation = 0.0;  // degrees
    double saturationFactor = 1.0;
    double intensityFactor = 1.0;
    bool equalize = false;

    bool operator==(const HsiEdit&) const = default;
};

// The rules, sample by sample, in double precision.
// (h + degrees) mod 360 in [0, 360): a negative remainder gets 360 added
// (and the 360 that adding may round to is 0).
double RotatedHue(double h, double degrees);
// min(1, s x factor).
double ScaledSaturation(double s, double factor);
// min(255, floor(i x factor + 0.5)), and 0 for a negative product.
std::uint8_t ScaledIntensity(std::uint8_t i, double factor);
// A real value rounded to nearest, halves up, held to 0 ... 255 (NaN: 0).
std::uint8_t NearestSample(double v);

// How many samples hold each intensity.
using IntensityCounts = std::array<std::uint64_t, 256>;
// What each intensity becomes under histogram equalization of these counts,
// in whole numbers: with n samples, c(k) those at or below k and c_min the
// count at the smallest intensity present, k -> floor((c(k) - c_min) x 255 /
// (n - c_min) + 0.5); every level unchanged where c_min = n (one intensity
// only, or no samples). Levels below the smallest present map to 0.
std::array<std::uint8_t, 256> EqualizationOf(const IntensityCounts& counts);

// The workspace's I plane counted.
IntensityCounts CountIntensities();

// Applies `edit` to the workspace's H, S and I as they stand, then rebuilds
// R, G and B with the arithmetic of 轉回RGB clamped to 0 ... 255
// (ConvertHsiToRgbClamped). Returns how many samples were out of gamut: a
// component truncated below 0 or above 255.
int EditWorkspace(const HsiEdit& edit);

// A copy of the workspace's H, S and I, kept aside to start every edit
// from: the window's edits are not cumulative.
class KeptHsi {
public:
    // Copies the planes as they stand.
    void Take();
    // Puts the copy back into the planes.
    void Restore() const;

private:
    std::vector<double> h_, s_;
    std::vector<std::uint8_t> i_;
};
