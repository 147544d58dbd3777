// The conversion alone, on decoded rows in memory: ConvertRgbRows, as
// hsi-cli's whole steps run it a band at a time, against OpenCV's 8-bit
// cvtColor(RGB2HSV) on the same rows (a different, integer model, but the
// class of throughput people compare with). Both on one thread. Ours also
// as --float32 and --planes i convert.
// Usage: hsi_bench_rows PICTURE.jpg [REPETITIONS]; JSON on stdout.
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "whole/WholePipeline.h"
#include "convert/ConvertRows.h"
#include "jpeg/JpegRowReader.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    const int repetitions = argc > 2 ? std::atoi(argv[2]) : 7;
    JpegRowReader reader(argv[1], JPEGDefaults);
    const int width = reader.Width(), height = reader.Height();
    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    reader.ReadRgb(rgb.data(), height);
    cv::setNumThreads(1);
    PrepareHueTable();

    const int bandRows = RowsPerBand(width);
    const std::size_t band = std::size_t(width) * std::size_t(bandRows);
    std::vector<double> h(band), s(band);
    std::vector<float> h32(band), s32(band);
    std::vector<std::uint8_t> i(band), hsv(3 * band);
    const auto convert = [&](const HsiRows& out) {
        const auto start = std::chrono::steady_clock::now();
        for (int y = 0; y < height; y += bandRows) {
            const std::size_t n = std::size_t(width) * std::size_t(std::min(bandRows, height - y));
            ConvertRgbRows(rgb.data() + 3 * std::size_t(width) * std::size_t(y), n, out);
        }
        return Seconds(start);
    };
    std::vector<double> ours, single, intensity, opencv;
    for (int r = 0; r < repetitions; ++r) {
        ours.push_back(convert({h.data(), s.data(), i.data(), nullptr, nullptr}));
        single.push_back(convert({nullptr, nullptr, i.data(), h32.data(), s32.data()}));
        intensity.push_back(convert({nullptr, nullptr, i.data(), nullptr, nullptr}));
        const auto start = std::chrono::steady_clock::now();
        for (int y = 0; y < height; y += bandRows) {
            const int rows = std::min(bandRows, height - y);
            const cv::Mat in(rows, width, CV_8UC3, rgb.data() + 3 * std::size_t(width) * std::size_t(y));
            cv::Mat out(rows, width, CV_8UC3, hsv.data());
            cv::cvtColor(in, out, cv::COLOR_RGB2HSV);
        }
        opencv.push_back(Seconds(start));
    }
    const double megapixels = double(width) * height / 1e6;
    std::printf("{\"megapixels\": %.3f, \"ours_s\": %.6f, \"float32_s\": %.6f, \"intensity_s\": %.6f, "
                "\"opencv_s\": %.6f}\n",
                megapixels, Median(ours), Median(single), Median(intensity), Median(opencv));
    return 0;
}
