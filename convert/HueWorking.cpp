#include "convert/HueWorking.h"

#include <cmath>

#include "convert/StrictFloat.h"

// The definition the hue table's entries are computed by (HueOf): one
// rounding per operation, in double precision, in this order.
HueWorking WorkHue(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8)
{
    const double r = r8, g = g8, b = b8;
    HueWorking w{};
    w.numerator = ((r - g) + (r - b)) * 0.5;
    w.d = (r - g) * (r - g) + (r - b) * (g - b);
    w.sqrtD = std::sqrt(w.d);
    w.gray = w.d == 0.0;
    if (!w.gray) {
        w.ratio = w.numerator / w.sqrtD;
        w.theta = std::acos(w.ratio) * 180.0 / Pi;
    }
    w.mirrored = !(b <= g);
    w.h = w.mirrored ? 360.0 - w.theta : w.theta;
    return w;
}
