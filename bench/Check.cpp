// Before anything is timed: the fast paths give exactly what the baseline
// gives, planes and pictures, on every workload the benchmarks use.
#include <cstdio>
#include <cstring>

#include "bench/Baseline.h"
#include "bench/Suites.h"
#include "bench/Workloads.h"
#include "convert/ConvertHsiToRgb.h"
#include "convert/ConvertRgbToHsi.h"
#include "views/Views.h"

namespace {

// Returns what to add to the tally: 0 when the results match, otherwise 1 after printing the stage
// and the workload/variant that differ.
int Differences(const char* what, const char* workload, int variant, bool same)
{
    if (same) return 0;
    std::printf("check: %s differs from the baseline on %s/%d\n", what, workload, variant);
    return 1;
}

// A byte-for-byte comparison, so the doubles must match bit for bit: 0.0 and -0.0 count as
// different here.
bool SamePlanes(const PlaneSnapshot& a, const PlaneSnapshot& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// One picture both ways round, first by the baseline, then by the fast paths.
int CheckOne(const char* name, int variant)
{
    // Static, so the three whole-plane snapshots exist once for the program and are reused by each
    // call.
    static PlaneSnapshot before, expected, actual;
    TPicture baseView, fastView;
    TCanvas baseCanvas(*baseView.Bitmap, PlaneWidth, PlaneHeight);
    TCanvas fastCanvas(*fastView.Bitmap, PlaneWidth, PlaneHeight);
    int differences = 0;

    // The input is saved so the fast forward pass starts from exactly the planes the baseline saw.
    TakeSnapshot(before);
    BaselineConvertRgbToHsi();
    BaselinePaintHueView(baseCanvas);
    TakeSnapshot(expected);
    RestoreSnapshot(before);
    ConvertRgbToHsi();
    PaintHueView(fastCanvas);
    TakeSnapshot(actual);
    differences += Differences("the forward conversion", name, variant, SamePlanes(expected, actual));
    differences += Differences("the hue view", name, variant, *baseView.Bitmap == *fastView.Bitmap);

    // The baseline inverse runs on the baseline's forward result, still in the planes; the fast
    // inverse then starts from actual, the fast forward result.
    BaselineConvertHsiToRgb();
    BaselinePaintReconstructionView(baseCanvas);
    TakeSnapshot(expected);
    RestoreSnapshot(actual);
    ConvertHsiToRgb();
    PaintReconstructionView(fastCanvas);
    TakeSnapshot(actual);
    differences += Differences("the inverse conversion", name, variant, SamePlanes(expected, actual));
    differences +=
        Differences("the reconstruction", name, variant, *baseView.Bitmap == *fastView.Bitmap);
    return differences;
}

}  // namespace

int CheckFastPaths()
{
    int differences = 0, pictures = 0;
    for (Workload w : {Workload::Photo, Workload::Noise, Workload::Jpeg})
        for (int variant = 0; variant < WorkloadVariants; ++variant)
            if (FillWorkload(w, variant)) {
                // Only workloads that FillWorkload could fill are checked and counted; jpeg is
                // skipped when no bench picture has been set.
                differences += CheckOne(WorkloadName(w), variant);
                ++pictures;
            }
    // What a load leaves before any forward pass: every plane at 255.
    ResetPlanes();
    static PlaneSnapshot loaded, expected;
    TakeSnapshot(loaded);
    BaselineConvertHsiToRgb();
    TakeSnapshot(expected);
    RestoreSnapshot(loaded);
    ConvertHsiToRgb();
    // loaded is no longer needed as input, so the fast result is taken into it for the comparison.
    TakeSnapshot(loaded);
    differences += Differences("the inverse conversion", "planes at 255", 0, SamePlanes(expected, loaded));
    std::printf("check: %d pictures and the planes at 255, %d differences\n", pictures, differences);
    return differences;
}
