#pragma once
#include <cstdint>

#include "convert/ConvertHsiToRgb.h"
#include "convert/HsiKernels.h"
#include "convert/HueWorking.h"

// The working of one sample, every value as the program computes it.

// 轉換成HSI's part, from R, G and B.
struct ForwardWorking {
    int r, g, b;
    HueWorking hue;  // numerator, d, its root, the ratio, theta, the rule and h
    int minimum;     // min(r, g, b)
    int sum;         // r + g + b
    double s;        // 1 - 3 min / sum; 0 for black
    double iReal;    // sum / 3
    int i;           // sum / 3 with the fraction dropped
};

// 轉回RGB's part, from H, S and I.
struct InverseWorking {
    double h, s;
    int i;
    HueSector sector;
    double a;         // the angle within the sector
    double cosAngle;  // cos(a * Pi / 180)
    double cosRest;   // cos((60 - a) * Pi / 180)
    RgbReal real;     // red, green, blue in single precision, before storing
    RgbTriple<std::uint8_t> stored;
};

ForwardWorking WorkForward(std::uint8_t r, std::uint8_t g, std::uint8_t b);
InverseWorking WorkInverse(double h, double s, std::uint8_t i);

// Sample (x, y) of the workspace: the forward part of its R, G and B, the
// inverse part of its H, S and I, whatever step came last. (x, y) lies in it.
struct SampleWorking {
    int x, y;
    ForwardWorking forward;
    InverseWorking inverse;
};
SampleWorking WorkSample(int x, int y);
