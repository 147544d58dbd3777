#include "edit/ColourRange.h"

#include "edit/HsiEdit.h"
#include "workspace/ChannelPlanes.h"

ColourRange CentredOn(ColourRange range, double hue, double halfWidth)
{
    // Rotating by 180 both ways gives equal ends (hue 90: both 270), a range of one hue; so the
    // whole circle is set outright.
    if (halfWidth >= 180.0) {
        range.hueFrom = 0.0;
        range.hueTo = 360.0;
    } else {
        range.hueFrom = RotatedHue(hue, -halfWidth);
        range.hueTo = RotatedHue(hue, halfWidth);
    }
    return range;
}

ColourRange& WorkspaceSelection()
{
    static ColourRange selection;
    return selection;
}

std::uint64_t CountSelected(const ColourRange& range, const double* h, const double* s, const std::uint8_t* i,
                            std::size_t n)
{
    std::uint64_t selected = 0;
    for (std::size_t k = 0; k < n; ++k) selected += InRange(range, h[k], s[k], i[k]);
    return selected;
}

std::uint64_t CountSelected(const ColourRange& range)
{
    using namespace ChannelPlanes;
    return CountSelected(range, &H[0][0], &S[0][0], &I[0][0], PlaneSamples);
}
