/*
 * Formats one sample's forward and inverse working as name: value lines, and gives the words for
 * reals and sectors. ExplainLines fixes the names and their order; ExplainText joins them into one
 * text, one line each.
 */
#include "explain/ExplainText.h"

#include <cmath>
#include <cstdio>

std::string RealText(double value, int decimals)
{
    // Checked before printf, whose spelling of NaN and infinities may carry a sign or extra
    // characters.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // The largest finite double has 309 digits before the point; with sign, point and 6 decimals
    // it fits in 400.
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

const char* SectorWord(HueSector sector)
{
    // redGreen is tested first, then greenBlue; a sector with neither is blue-red.
    return sector.redGreen ? "red-green" : sector.greenBlue ? "green-blue" : "blue-red";
}

std::vector<ExplainLine> ExplainLines(const SampleWorking& working)
{
    const ForwardWorking& f = working.forward;
    const InverseWorking& v = working.inverse;
    const auto whole = [](int n) { return std::to_string(n); };
    // The ratio of a gray shows `-` because WorkHue leaves it uncomputed; its theta and h still
    // print.
    return {
        {"r", whole(f.r)},
        {"g", whole(f.g)},
        {"b", whole(f.b)},
        {"numerator", RealText(f.hue.numerator)},
        {"d", RealText(f.hue.d)},
        {"sqrt_d", RealText(f.hue.sqrtD)},
        {"ratio", f.hue.gray ? "-" : RealText(f.hue.ratio)},
        {"theta", RealText(f.hue.theta)},
        {"rule", f.hue.mirrored ? "b>g" : "b<=g"},
        {"h", RealText(f.hue.h)},
        {"min", whole(f.minimum)},
        {"sum", whole(f.sum)},
        {"s", RealText(f.s)},
        {"i_real", RealText(f.iReal)},
        {"i", whole(f.i)},
        {"sector", SectorWord(v.sector)},
        {"a", RealText(v.a)},
        {"r_real", RealText(v.real.r)},
        {"g_real", RealText(v.real.g)},
        {"b_real", RealText(v.real.b)},
        {"r_out", whole(v.stored.r)},
        {"g_out", whole(v.stored.g)},
        {"b_out", whole(v.stored.b)},
    };
}

std::string ExplainText(const SampleWorking& working)
{
    std::string text;
    // Each line ends in a newline, the last one too.
    for (const ExplainLine& line : ExplainLines(working)) text += std::string(line.name) + ": " + line.value + "\n";
    return text;
}
