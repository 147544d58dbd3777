#pragma once
#include <cstdint>

// The hue of one 8-bit colour with every value on the way kept, so that the
// working can be shown: HueOf is this function's h, so what is shown is what
// the program computes, bit for bit.
struct HueWorking {
    double numerator;  // ((r - g) + (r - b)) * 0.5
    double d;          // (r - g)(r - g) + (r - b)(g - b); 0 exactly for grays
    double sqrtD;      // the square root of d
    bool gray;         // d == 0: the hue is undefined, theta taken as 0, no ratio
    double ratio;      // numerator / sqrtD, the arc cosine's argument; 0 for a gray (not computed)
    double theta;      // arccos(ratio) * 180 / Pi in degrees; 0 for a gray
    bool mirrored;     // b > g: the hue is 360 - theta
    double h;
};

HueWorking WorkHue(std::uint8_t r, std::uint8_t g, std::uint8_t b);
