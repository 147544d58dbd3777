#include "edit/ExactRoundTrip.h"

#include "convert/HueCosines.h"
#include "convert/StrictFloat.h"
#include "edit/HsiEdit.h"

RgbTriple<double> ExactRoundTripReal(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const ColourTerms t = TermsOf(r, g, b);
    const double h = HueFrom(HueTable::Theta(t.hueEntry), t.mirrored);
    const double s = SaturationFrom(t.minimum, t.sum);
    // The fraction is kept: sum 301 gives 100.333...
    const double i = t.sum / 3.0;
    const HueCosines cosines = CosinesOf(h);
    const SectorComponentsIn<double> c = ComponentsIn<double>(i, s, cosines.cosAngle, cosines.cosRest);
    return PlaceInSector(SectorOf(h), c.smallest, c.fromAngle, c.third);
}

RgbTriple<std::uint8_t> ExactRoundTrip(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const RgbTriple<double> back = ExactRoundTripReal(r, g, b);
    return {NearestSample(back.r), NearestSample(back.g), NearestSample(back.b)};
}
