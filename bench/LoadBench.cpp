// Opening a picture as 開啟檔案 does, and its copy into the workspace alone.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/Suites.h"
#include "input/CopyPictureToPlanes.h"
#include "input/OpenPicture.h"

namespace {

// Each iteration decodes file through LoadChosenPicture with the JPEG entry, keeps it in source
// and copies it into the planes, so the time covers both steps; the counters report the size of
// the picture loaded last.
void BenchLoad(benchmark::State& state, const std::string& file)
{
    TPicture source;  // kept, as the window's left panel is
    for (auto _ : state) {
        source.Bitmap->Assign(LoadChosenPicture(JpegEntry, file, JPEGDefaults));
        CopyPictureToPlanes(*source.Bitmap);
    }
    state.counters["picture_width"] = source.Bitmap->Width();
    state.counters["picture_height"] = source.Bitmap->Height();
}

void BenchCopy(benchmark::State& state, const std::string& file)
{
    // Decoded once, outside the loop, so only the copy into the planes is timed.
    const TBitmap source = LoadJpegCorner(file, JPEGDefaults);
    for (auto _ : state) CopyPictureToPlanes(source);
}

}  // namespace

// Two benchmarks a picture, named by file name alone, so pictures of the same name in different
// folders share a name. Both report real time in milliseconds.
void RegisterLoadBenchmarks(const std::vector<std::string>& pictures)
{
    for (const std::string& file : pictures) {
        const std::string name = std::filesystem::path(file).filename().string();
        benchmark::RegisterBenchmark(("Load/LoadChosenPicture/" + name).c_str(), BenchLoad, file)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("Load/CopyPictureToPlanes/" + name).c_str(), BenchCopy, file)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}
