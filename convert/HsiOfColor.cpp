#include "convert/HsiOfColor.h"

#include "convert/HsiKernels.h"
#include "convert/HueWorking.h"
#include "convert/StrictFloat.h"

double SaturationOf(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    const ColourTerms t = TermsOf(r, g, b);
    return SaturationFrom(t.minimum, t.sum);
}

// The definition the hue table's entries are computed by (convert/HueTable.h),
// its working kept by WorkHue.
double HueOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return WorkHue(r, g, b).h; }

std::uint8_t IntensityOf(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return IntensityFrom(TermsOf(r, g, b).sum); }
