#include "whole/WholePipeline.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "whole/PlaneFiles.h"

namespace {

// The bands' memory in one piece, not zeroed: every byte is written before it
// is read. In small pages: on this kind of virtual machine a huge page's
// first touch costs the host's faults of all its 512 small ones (measured:
// 4 ms slower a run), while small pages freed a moment ago come back warm.
class BandMemory {
public:
    explicit BandMemory(std::size_t bytes) : room_(static_cast<std::byte*>(::operator new(bytes, Line))) {}
    ~BandMemory() { ::operator delete(room_, Line); }
    BandMemory(const BandMemory&) = delete;
    BandMemory& operator=(const BandMemory&) = delete;

    std::byte* Data() const { return room_; }

private:
    static constexpr std::align_val_t Line{64};
    std::byte* room_;
};

// What a band holds besides its colours: the planes the taker wants, in its
// precision, and all three in double precision for the round trip.
struct BandPlanes {
    bool h = false, s = false, i = false, h32 = false, s32 = false;

    BandPlanes(const PlaneFiles& taker, bool roundtrip)
    {
        const PlaneSet wanted = taker.Wanted();
        const bool single = taker.SinglePrecision();
        h = roundtrip || (wanted.h && !single);
        s = roundtrip || (wanted.s && !single);
        i = roundtrip || wanted.i;
        h32 = wanted.h && single;
        s32 = wanted.s && single;
    }
};

// The working memory of one band: its colours, then its planes.
struct Band {
    int rows = 0;
    std::uint8_t* rgb = nullptr;
    HsiRows planes;
    RoundTripCount trip;
};

// `count` bands of `pixels` pixels each in one piece of memory, each array
// on cache lines of its own.
class Bands {
public:
    Bands(int count, std::size_t pixels, const BandPlanes& planes)
        : memory_(std::size_t(count) * BandBytes(pixels, planes))
    {
        std::byte* at = memory_.Data();
        const auto take = [&at](bool wanted, std::size_t bytes) {
            std::byte* const array = wanted ? at : nullptr;
            if (wanted) at += Padded(bytes);
            return array;
        };
        for (int k = 0; k < count; ++k) {
            Band band;
            band.rgb = As<std::uint8_t>(take(true, 3 * pixels));
            band.planes.h = As<double>(take(planes.h, pixels * sizeof(double)));
            band.planes.s = As<double>(take(planes.s, pixels * sizeof(double)));
            band.planes.i = As<std::uint8_t>(take(planes.i, pixels));
            band.planes.h32 = As<float>(take(planes.h32, pixels * sizeof(float)));
            band.planes.s32 = As<float>(take(planes.s32, pixels * sizeof(float)));
            bands_.push_back(band);
        }
    }

    Band& operator[](std::size_t k) { return bands_[k]; }
    std::size_t Count() const { return bands_.size(); }

private:
    static std::size_t Padded(std::size_t bytes) { return (bytes + 63) / 64 * 64; }
    static std::size_t BandBytes(std::size_t pixels, const BandPlanes& p)
    {
        return Padded(3 * pixels) + std::size_t(p.h + p.s) * Padded(pixels * sizeof(double)) +
               std::size_t(p.i) * Padded(pixels) + std::size_t(p.h32 + p.s32) * Padded(pixels * sizeof(float));
    }
    template <class T>
    static T* As(std::byte* bytes)
    {
        return reinterpret_cast<T*>(bytes);
    }

    BandMemory memory_;
    std::vector<Band> bands_;
};

// A cosine cache for a thread that counts the round trip; none otherwise.
std::unique_ptr<CosineCache> CacheFor(bool roundtrip)
{
    return roundtrip ? std::make_unique<CosineCache>() : nullptr;
}

void Convert(Band& band, int width, CosineCache* cache)
{
    const std::size_t n = std::size_t(width) * std::size_t(band.rows);
    ConvertRgbRows(band.rgb, n, band.planes);
    band.trip = {};
    if (cache) CountRoundTrip(band.rgb, band.planes.h, band.planes.s, band.planes.i, n, *cache, band.trip);
}

PlaneBand PlanesOf(const Band& band, int width)
{
    const HsiRows& p = band.planes;
    return {width, band.rows, p.h, p.s, p.i, p.h32, p.s32};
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

RoundTripCount OneThread(RgbRowSource& source, PlaneFiles& files, int bandRows, const BandPlanes& planes,
                         bool roundtrip)
{
    const int width = source.Width(), height = source.Height();
    Bands bands(1, std::size_t(width) * std::size_t(bandRows), planes);
    Band& band = bands[0];
    const std::unique_ptr<CosineCache> cache = CacheFor(roundtrip);
    RoundTripCount total;
    Progress progress(width, height);
    for (int row = 0; row < height; row += band.rows) {
        band.rows = std::min(bandRows, height - row);
        source.Read(band.rgb, band.rows);
        Convert(band, width, cache.get());
        files.Write(PlanesOf(band, width));
        total.Add(band.trip);
        progress.Rows(row + band.rows);
    }
    return total;
}

// Band k lives in slot k % slots. Decoding is the calling thread's and in
// order (it starts at once there, while a new thread may wait milliseconds
// for a core), writing one thread's and in order; the rest is anyone's: the
// tables the conversion reads, prepared once, and the converting of each
// band, in the order they were decoded, by whoever takes it first. The
// decoding thread decodes band k as soon as band k - slots is written, and
// while it must wait for that it helps; the writing thread writes band k as
// soon as it is converted, and while it must wait for that it helps; any
// further threads only help. So each thread's share follows what the
// machine does best: when writing costs more than decoding, the decoding
// thread converts most bands; when less, the writing thread. Every
// hand-over of a slot goes through the one mutex, so each slot's memory
// belongs to one thread at a time; the tables are only read once prepared,
// and each thread that counts the round trip has its own cosine cache.
class Pipeline {
public:
    Pipeline(RgbRowSource& source, PlaneFiles& files, int bandRows, const BandPlanes& planes, bool roundtrip,
             int converters)
        : source_(source), files_(files), width_(source.Width()), height_(source.Height()), bandRows_(bandRows),
          bands_((height_ + bandRows - 1) / bandRows), roundtrip_(roundtrip), converters_(converters),
          // Enough slots that the decoding thread can run ahead of a write
          // that stalls, and each converting thread can hold one.
          slots_(std::clamp(2 * converters + 6, 6, 16), std::size_t(width_) * std::size_t(bandRows), planes),
          converted_(slots_.Count(), -1)
    {
    }

    RoundTripCount Run()
    {
        std::vector<std::thread> threads;
        RoundTripCount total;
        try {
            threads.emplace_back([this, &total] { Guard([this, &total] { total = Write(); }); });
            for (int k = 0; k < converters_; ++k) threads.emplace_back([this] { Guard([this] { ConvertBands(); }); });
            Decode();
        } catch (...) {
            Fail(std::current_exception());
        }
        for (std::thread& t : threads) t.join();
        if (error_) std::rethrow_exception(error_);
        return total;
    }

private:
    using Lock = std::unique_lock<std::mutex>;
    enum class Tables { Wanted, Preparing, Ready };

    Band& Slot(int band) { return slots_[std::size_t(band) % slots_.Count()]; }
    // With the lock held: whether band k may be decoded into its slot, may
    // be written; whether there is work for any thread.
    bool Free(int k) const { return k < bands_ && k - written_ < int(slots_.Count()); }
    bool Converted(int k) const { return converted_[std::size_t(k) % converted_.size()] == k; }
    bool ToConvert() const { return tables_ == Tables::Ready && claimed_ < decoded_; }
    bool ToHelp() const { return tables_ == Tables::Wanted || ToConvert(); }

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

    // With `lock` held and work for any thread: does it without the lock.
    void Help(Lock& lock, CosineCache* cache)
    {
        if (tables_ == Tables::Wanted) {
            tables_ = Tables::Preparing;
            lock.unlock();
            PrepareTablesFor(slots_[0].planes);
            lock.lock();
            tables_ = Tables::Ready;
        } else {
            const int k = claimed_++;
            lock.unlock();
            Convert(Slot(k), width_, cache);
            lock.lock();
            converted_[std::size_t(k) % converted_.size()] = k;
        }
        changed_.notify_all();
    }

    void Decode()
    {
        const std::unique_ptr<CosineCache> cache = CacheFor(roundtrip_);
        Lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return error_ || Free(decoded_) || ToHelp() || claimed_ == bands_; });
            if (error_) return;
            if (Free(decoded_)) {
                const int k = decoded_;
                lock.unlock();
                Band& band = Slot(k);
                band.rows = std::min(bandRows_, height_ - k * bandRows_);
                source_.Read(band.rgb, band.rows);
                lock.lock();
                decoded_ = k + 1;
                changed_.notify_all();
            } else if (ToHelp()) {
                Help(lock, cache.get());
            } else {
                return;  // all decoded, and all taken for converting
            }
        }
    }

    void ConvertBands()
    {
        const std::unique_ptr<CosineCache> cache = CacheFor(roundtrip_);
        Lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return error_ || ToHelp() || claimed_ == bands_; });
            if (error_ || !ToHelp()) return;
            Help(lock, cache.get());
        }
    }

    RoundTripCount Write()
    {
        const std::unique_ptr<CosineCache> cache = CacheFor(roundtrip_);
        RoundTripCount total;
        Progress progress(width_, height_);
        for (int k = 0; k < bands_; ++k) {
            {
                Lock lock(mutex_);
                for (;;) {
                    changed_.wait(lock, [&] { return error_ || Converted(k) || ToHelp(); });
                    if (error_) return total;
                    if (Converted(k)) break;
                    Help(lock, cache.get());
                }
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
    const int converters_;
    Bands slots_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Guarded by mutex_: bands decoded, taken for converting, written; the
    // band each slot last finished converting; the tables; the first error.
    int decoded_ = 0, claimed_ = 0, written_ = 0;
    std::vector<int> converted_;
    Tables tables_ = Tables::Wanted;
    std::exception_ptr error_;
};

}  // namespace

int RowsPerBand(int width) { return std::clamp(65536 / std::max(width, 1), 1, 256); }

RoundTripCount ConvertWhole(RgbRowSource& source, const std::string& dir, const WholeOptions& options)
{
    const int bandRows = RowsPerBand(source.Width());
    const std::unique_ptr<PlaneFiles> files =
        options.tiff ? OpenTiffPlanes(dir, source.Width(), source.Height(), bandRows, options.planes)
                     : OpenNpyPlanes(dir, source.Width(), source.Height(), options.planes, options.float32);
    return ConvertWhole(source, *files, options);
}

RoundTripCount ConvertWhole(RgbRowSource& source, PlaneFiles& bands, const WholeOptions& options)
{
    const int bandRows = RowsPerBand(source.Width());
    const BandPlanes planes(bands, options.roundtrip);
    RoundTripCount count;
    if (options.threads <= 1)
        count = OneThread(source, bands, bandRows, planes, options.roundtrip);
    else
        count = Pipeline(source, bands, bandRows, planes, options.roundtrip, options.threads - 2).Run();
    bands.Commit();
    return count;
}
