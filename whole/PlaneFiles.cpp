#include "whole/PlaneFiles.h"

#include <tiffio.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "whole/Npy.h"
#include "io/AtomicFile.h"
#include "platform/Exception.h"

static_assert(std::endian::native == std::endian::little, "the .npy files are written as they lie in memory");

namespace {

constexpr std::array<const char*, 3> Names = {"H", "S", "I"};

std::string PathIn(const std::string& dir, const char* name, const char* extension)
{
    return (std::filesystem::path(dir) / (std::string(name) + extension)).string();
}

std::array<bool, 3> Chosen(PlaneSet planes) { return {planes.h, planes.s, planes.i}; }

// The files made so far, all committed together.
template <class File, class Finish>
void CommitMade(const std::array<std::unique_ptr<File>, 3>& files, const Finish& finish)
{
    // Planes that were not chosen leave null slots, which are skipped, so only the files that
    // exist are committed.
    std::vector<AtomicFile*> made;
    for (const auto& file : files)
        if (file) made.push_back(&finish(*file));
    CommitAll(made);
}

class NpyPlanes final : public PlaneFiles {
public:
    NpyPlanes(const std::string& dir, int width, int height, PlaneSet planes, bool single)
        : planes_(planes), single_(single)
    {
        const char* const real = single ? "<f4" : "<f8";
        const char* const descrs[] = {real, real, "|u1"};
        for (std::size_t k = 0; k < Names.size(); ++k) {
            if (!Chosen(planes)[k]) continue;
            files_[k] = std::make_unique<AtomicFile>(PathIn(dir, Names[k], ".npy"));
            // The header declares height rows of width samples, so the bands written must add up
            // to exactly that for the data to fill the declared shape.
            const std::string header = NpyHeader(descrs[k], width, height);
            files_[k]->Write(header.data(), header.size());
        }
    }

    bool SinglePrecision() const override { return single_; }
    PlaneSet Wanted() const override { return planes_; }

    void Write(const PlaneBand& band) override
    {
        const std::size_t n = std::size_t(band.width) * std::size_t(band.rows);
        const std::size_t real = single_ ? sizeof(float) : sizeof(double);
        // The cast gives both arms of the conditional the type const void*, so one Write call
        // serves either precision.
        if (files_[0]) files_[0]->Write(single_ ? static_cast<const void*>(band.h32) : band.h, n * real);
        if (files_[1]) files_[1]->Write(single_ ? static_cast<const void*>(band.s32) : band.s, n * real);
        if (files_[2]) files_[2]->Write(band.i, n);
    }

    void Commit() override
    {
        // A NumPy file needs no finishing, so each AtomicFile is passed on as it stands.
        CommitMade(files_, [](AtomicFile& file) -> AtomicFile& { return file; });
    }

private:
    PlaneSet planes_;
    bool single_;
    std::array<std::unique_ptr<AtomicFile>, 3> files_;
};

// libtiff reports through a handler of the process; planes are written from
// one thread, so the last message is kept here for the exception.
std::string tiffMessage;

// The message is cut to what fits in 512 bytes and prefixed with the module when libtiff names
// one; each error replaces the last.
void KeepTiffMessage(const char* module, const char* format, va_list args)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    tiffMessage = module ? std::string(module) + ": " + text : std::string(text);
}

void IgnoreTiffWarning(const char*, const char*, va_list) {}

// One TIFF plane, written by libtiff through an AtomicFile: under a
// temporary name in its folder until the set of planes is committed.
class TiffPlane {
public:
    TiffPlane(const std::string& path, int width, int height, int rowsPerStrip, int bitsPerSample, bool real)
        : file_(path)
    {
        // A classic TIFF addresses 4 GiB; past that (with room for the
        // directory), BigTIFF.
        const std::uint64_t bytes = std::uint64_t(width) * std::uint64_t(height) * std::uint64_t(bitsPerSample / 8);
        tiff_ = TIFFFdOpen(file_.Descriptor(), path.c_str(), bytes < 0xF0000000u ? "w" : "w8");
        if (!tiff_) Fail(0);
        const bool set = TIFFSetField(tiff_, TIFFTAG_IMAGEWIDTH, std::uint32_t(width)) &&
                         TIFFSetField(tiff_, TIFFTAG_IMAGELENGTH, std::uint32_t(height)) &&
                         TIFFSetField(tiff_, TIFFTAG_SAMPLESPERPIXEL, 1) &&
                         TIFFSetField(tiff_, TIFFTAG_BITSPERSAMPLE, bitsPerSample) &&
                         TIFFSetField(tiff_, TIFFTAG_SAMPLEFORMAT, real ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT) &&
                         TIFFSetField(tiff_, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK) &&
                         TIFFSetField(tiff_, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG) &&
                         TIFFSetField(tiff_, TIFFTAG_COMPRESSION, COMPRESSION_NONE) &&
                         TIFFSetField(tiff_, TIFFTAG_ROWSPERSTRIP, std::uint32_t(rowsPerStrip));
        // A failed TIFFSetField passes 0, so Fail reports libtiff's last message or the generic
        // text.
        if (!set) Fail(0);
    }

    // Frees libtiff's state; the file itself goes with file_.
    ~TiffPlane()
    {
        if (tiff_) TIFFCleanup(tiff_);
    }

    TiffPlane(const TiffPlane&) = delete;
    TiffPlane& operator=(const TiffPlane&) = delete;

    void WriteStrip(const void* data, std::size_t bytes)
    {
        // errno is cleared first, so a stale value is not reported; if it is still 0 after a
        // failure, libtiff's message is used instead.
        errno = 0;
        // strip_ advances on every call, so each band becomes the next strip; this matches the
        // ROWSPERSTRIP declared above only when every band but the last holds rowsPerStrip rows.
        if (TIFFWriteEncodedStrip(tiff_, strip_++, const_cast<void*>(data), static_cast<tmsize_t>(bytes)) < 0)
            Fail(errno);
    }

    // The directory written, checked; the file is then ready to commit.
    AtomicFile& Finish()
    {
        errno = 0;
        // TIFFFlush writes the directory. tiff_ is then cleaned and set to null, so the destructor
        // does not clean it a second time.
        if (!TIFFFlush(tiff_)) Fail(errno);
        TIFFCleanup(tiff_);
        tiff_ = nullptr;
        return file_;
    }

private:
    // The system's reason where there is one, libtiff's otherwise.
    [[noreturn]] void Fail(int error)
    {
        // The order of choice is the system's text for a nonzero errno, then libtiff's kept
        // message, then a fixed fallback.
        const std::string why = error != 0 ? std::strerror(error) : tiffMessage.empty() ? "libtiff failed" : tiffMessage;
        throw Exception("Cannot write \"" + file_.Path() + "\": " + why);
    }

    AtomicFile file_;
    TIFF* tiff_ = nullptr;
    tstrip_t strip_ = 0;
};

class TiffPlanes final : public PlaneFiles {
public:
    TiffPlanes(const std::string& dir, int width, int height, int rowsPerStrip, PlaneSet planes) : planes_(planes)
    {
        // The handlers belong to the whole process and are set on each construction; clearing
        // tiffMessage keeps a message from an earlier set from being reported.
        TIFFSetErrorHandler(KeepTiffMessage);
        TIFFSetWarningHandler(IgnoreTiffWarning);
        tiffMessage.clear();
        for (std::size_t k = 0; k < Names.size(); ++k) {
            if (!Chosen(planes)[k]) continue;
            const bool real = k < 2;
            files_[k] = std::make_unique<TiffPlane>(PathIn(dir, Names[k], ".tif"), width, height, rowsPerStrip,
                                                     real ? 32 : 8, real);
        }
    }

    // TIFF planes hold H and S only as 32-bit floats, so Write always reads h32 and s32.
    bool SinglePrecision() const override { return true; }
    PlaneSet Wanted() const override { return planes_; }

    void Write(const PlaneBand& band) override
    {
        const std::size_t n = std::size_t(band.width) * std::size_t(band.rows);
        if (files_[0]) files_[0]->WriteStrip(band.h32, n * sizeof(float));
        if (files_[1]) files_[1]->WriteStrip(band.s32, n * sizeof(float));
        if (files_[2]) files_[2]->WriteStrip(band.i, n);
    }

    void Commit() override
    {
        // Each plane's directory is written before any file is committed; if one Finish throws,
        // CommitAll is never reached.
        CommitMade(files_, [](TiffPlane& plane) -> AtomicFile& { return plane.Finish(); });
    }

private:
    PlaneSet planes_;
    std::array<std::unique_ptr<TiffPlane>, 3> files_;
};

}  // namespace

std::unique_ptr<PlaneFiles> OpenNpyPlanes(const std::string& dir, int width, int height, PlaneSet planes, bool single)
{
    return std::make_unique<NpyPlanes>(dir, width, height, planes, single);
}

std::unique_ptr<PlaneFiles> OpenTiffPlanes(const std::string& dir, int width, int height, int rowsPerStrip,
                                           PlaneSet planes)
{
    return std::make_unique<TiffPlanes>(dir, width, height, rowsPerStrip, planes);
}
