#include "whole/WholePipeline.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "io/LoadWarnings.h"
#include "whole/PlaneFiles.h"

namespace {

// The working memory of one band: its colours, then its planes.
struct Band {
    int rows = 0;
    std::vector<std::uint8_t> rgb;
    std::vector<double> h, s;
    std::vector<std::uint8_t> i;
    std::vector<float> h32, s32;
    RoundTripCount trip;

    Band(std::size_t pixels, bool single) : rgb(3 * pixels), h(pixels), s(pixels), i(pixels)
    {
        if (single) h32.resize(pixels), s32.resize(pixels);
    }
};

void Convert(Band& band, int width, bool roundtrip, CosineCache& cache)
{
    const std::size_t n = std::size_t(width) * std::size_t(band.rows);
    ConvertRgbRowsToHsi(band.rgb.data(), n, band.h.data(), band.s.data(), band.i.data());
    if (!band.h32.empty())
        for (std::size_t k = 0; k < n; ++k) {
            band.h32[k] = static_cast<float>(band.h[k]);
            band.s32[k] = static_cast<float>(band.s[k]);
        }
    band.trip = {};
    if (roundtrip) CountRoundTrip(band.rgb.data(), band.h.data(), band.s.data(), band.i.data(), n, cache, band.trip);
}

PlaneBand PlanesOf(const Band& band, int width)
{
    return {width, band.rows, band.h.data(), band.s.data(), band.i.data(), band.h32.data(), band.s32.data()};
}

// A bar on stderr, only when it is a terminal and the work has taken half a
// second: the share of rows done and the pace in megapixels a second.
class Progress {
public:
    Progress(int width, int height)
        : width_(width), height_(height), shown_(::isatty(2) == 1), start_(Clock::now()), last_(start_)
    {
    }

    void Rows(int done)
    {
        if (!shown_) return;
        const auto now = Clock::now();
        if (now - start_ < std::chrono::milliseconds(500) || (now - last_ < std::chrono::milliseconds(100) && done < height_))
            return;
        last_ = now;
        drawn_ = true;
        const double seconds = std::chrono::duration<double>(now - start_).count();
        const int percent = int(std::int64_t(done) * 100 / height_);
        char bar[31];
        std::fill_n(bar, 30, ' ');
        std::fill_n(bar, percent * 30 / 100, '#');
        bar[30] = '\0';
        std::fprintf(stderr, "\rwhole: [%s] %3d%%  %.1f MP/s", bar, percent,
                     double(width_) * done / 1e6 / seconds);
        std::fflush(stderr);
    }

    ~Progress()
    {
        if (drawn_) std::fputc('\n', stderr);
    }

private:
    using Clock = std::chrono::steady_clock;
    int width_, height_;
    bool shown_;
    bool drawn_ = false;
    Clock::time_point start_, last_;
};

RoundTripCount OneThread(RgbRowSource& source, PlaneFiles& files, int bandRows, bool roundtrip)
{
    const int width = source.Width(), height = source.Height();
    Band band(std::size_t(width) * std::size_t(bandRows), files.SinglePrecision());
    CosineCache cache;
    RoundTripCount total;
    Progress progress(width, height);
    for (int row = 0; row < height; row += band.rows) {
        band.rows = std::min(bandRows, height - row);
        source.Read(band.rgb.data(), band.rows);
        Convert(band, width, roundtrip, cache);
        files.Write(PlanesOf(band, width));
        total.Add(band.trip);
        progress.Rows(row + band.rows);
    }
    return total;
}

// Band k lives in slot k % slots. The decoding thread fills band k once band
// k - slots is written; a converting thread takes the next decoded band, or,
// with none, the decoding thread converts it too (writing a RAM disk costs
// about what decoding and converting do together, so two threads balance
// that way); the calling thread writes band k once it is converted. Every
// hand-over of a slot goes through the one mutex, so each slot's memory
// belongs to one thread at a time; the hue table is only read
// (PrepareHueTable), and each converting thread has its own cosine cache.
class Pipeline {
public:
    Pipeline(RgbRowSource& source, PlaneFiles& files, int bandRows, bool roundtrip, int converters)
        : source_(source), files_(files), width_(source.Width()), height_(source.Height()), bandRows_(bandRows),
          bands_((height_ + bandRows - 1) / bandRows), roundtrip_(roundtrip)
    {
        const int slots = std::clamp(2 * converters + 2, 4, 16);
        for (int k = 0; k < slots; ++k)
            slots_.push_back(std::make_unique<Band>(std::size_t(width_) * std::size_t(bandRows), files.SinglePrecision()));
        converted_.assign(std::size_t(slots), -1);
        converters_ = converters;
    }

    RoundTripCount Run()
    {
        std::vector<std::thread> threads;
        RoundTripCount total;
        try {
            // What the decoder warns of on its thread is said on the caller's
            // once the threads are done.
            threads.emplace_back([this] {
                const LoadWarnings warnings;
                Guard([this] { Decode(); });
                decodeWarnings_ = warnings.Phrases();
            });
            for (int k = 0; k < converters_; ++k) threads.emplace_back([this] { Guard([this] { ConvertBands(); }); });
            total = Write();
        } catch (...) {
            Fail(std::current_exception());
        }
        for (std::thread& t : threads) t.join();
        for (const Phrase& warning : decodeWarnings_) WarnLoad(warning);
        if (error_) std::rethrow_exception(error_);
        return total;
    }

private:
    Band& Slot(int band) { return *slots_[std::size_t(band) % slots_.size()]; }
    bool Free(int band) const { return band - written_ < int(slots_.size()); }

    template <class Work>
    void Guard(const Work& work)
    {
        try {
            work();
        } catch (...) {
            Fail(std::current_exception());
        }
    }

    void Fail(std::exception_ptr error)
    {
        std::lock_guard lock(mutex_);
        if (!error_) error_ = error;
        changed_.notify_all();
    }

    void Decode()
    {
        const std::unique_ptr<CosineCache> cache = converters_ == 0 ? std::make_unique<CosineCache>() : nullptr;
        for (int k = 0; k < bands_; ++k) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return error_ || Free(k); });
                if (error_) return;
            }
            Band& band = Slot(k);
            band.rows = std::min(bandRows_, height_ - k * bandRows_);
            source_.Read(band.rgb.data(), band.rows);
            if (cache) Convert(band, width_, roundtrip_, *cache);
            std::lock_guard lock(mutex_);
            decoded_ = k + 1;
            if (cache) converted_[std::size_t(k) % slots_.size()] = k;
            changed_.notify_all();
        }
    }

    void ConvertBands()
    {
        CosineCache cache;
        for (;;) {
            int k = 0;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return error_ || claimed_ < decoded_ || claimed_ == bands_; });
                if (error_ || claimed_ == bands_) return;
                k = claimed_++;
            }
            Convert(Slot(k), width_, roundtrip_, cache);
            std::lock_guard lock(mutex_);
            converted_[std::size_t(k) % slots_.size()] = k;
            changed_.notify_all();
        }
    }

    RoundTripCount Write()
    {
        RoundTripCount total;
        Progress progress(width_, height_);
        for (int k = 0; k < bands_; ++k) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return error_ || converted_[std::size_t(k) % slots_.size()] == k; });
                if (error_) return total;
            }
            const Band& band = Slot(k);
            files_.Write(PlanesOf(band, width_));
            total.Add(band.trip);
            progress.Rows(std::min(height_, (k + 1) * bandRows_));
            std::lock_guard lock(mutex_);
            written_ = k + 1;
            changed_.notify_all();
        }
        return total;
    }

    RgbRowSource& source_;
    PlaneFiles& files_;
    const int width_, height_, bandRows_, bands_;
    const bool roundtrip_;
    int converters_ = 1;
    std::vector<std::unique_ptr<Band>> slots_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: bands decoded, taken for converting, written; the
    // band each slot last finished converting; the first error.
    int decoded_ = 0, claimed_ = 0, written_ = 0;
    std::vector<int> converted_;
    std::exception_ptr error_;
    // The decoding thread's own, read once it has ended.
    std::vector<Phrase> decodeWarnings_;
};

}  // namespace

int RowsPerBand(int width) { return std::clamp(65536 / std::max(width, 1), 1, 256); }

RoundTripCount ConvertWhole(RgbRowSource& source, const std::string& dir, const WholeOptions& options)
{
    const int bandRows = RowsPerBand(source.Width());
    const std::unique_ptr<PlaneFiles> files =
        options.tiff ? OpenTiffPlanes(dir, source.Width(), source.Height(), bandRows)
                     : OpenNpyPlanes(dir, source.Width(), source.Height());
    return ConvertWhole(source, *files, options);
}

RoundTripCount ConvertWhole(RgbRowSource& source, PlaneFiles& bands, const WholeOptions& options)
{
    PrepareHueTable();
    const int bandRows = RowsPerBand(source.Width());
    RoundTripCount count;
    if (options.threads <= 1)
        count = OneThread(source, bands, bandRows, options.roundtrip);
    else
        count = Pipeline(source, bands, bandRows, options.roundtrip, options.threads - 2).Run();
    bands.Commit();
    return count;
}
