#pragma once
#include <csetjmp>
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first

#include <jpeglib.h>

#include "jpeg/ErrorManager.h"
#include "platform/Exception.h"

class PictureFile;

// Each scan of a progressive file costs a pass over the whole picture, and a
// file of a few kilobytes can hold tens of thousands of empty ones: past this
// many, the file is refused rather than keep the program busy for minutes.
inline constexpr int MaxJpegScans = 100;  // real progressive files have about 10

// The work of a decode that passes over the whole picture more than once (a
// progressive file's scans, the two-pass quantizer's first pass), counted in
// samples: each scan adds the samples of the components it codes, the first
// pass of the quantizer those of the whole picture. A progressive photograph
// of 100 megapixels in 4:2:0 with the usual ten scans needs about 0.8 G; a
// small file declaring a huge picture and many scans is refused when its
// work would pass this, before the scan that would pass it is decoded.
inline constexpr unsigned long long MaxJpegSampleScans = 1'500'000'000ULL;

// A decompression object with its error manager, its memory bound and its
// scan limit, destroyed with this object after success and after an error
// alike. Not to be moved: the library holds pointers into it.
class Decompressor {
public:
    Decompressor();
    ~Decompressor();
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& Info() { return info_; }

    // Creates the object over `file` (which must outlive this one) and reads
    // the header, requiring an image.
    void ReadHeader(const PictureFile& file);

    // Runs library calls; a fatal error among them raises Exception with the
    // words of ErrorText. Steps must hold plain pointers and trivial locals
    // only: the library's longjmp skips their destructors.
    // The library's warnings so far are handed on to WarnLoad once it has
    // returned.
    template <class Step>
    void Run(const Step& step)
    {
        const bool done = Guarded(step);
        TellWarnings();
        if (!done) throw Exception(ErrorText(reinterpret_cast<j_common_ptr>(&info_)));
    }

private:
    // The only frame with a setjmp.
    template <class Step>
    bool Guarded(const Step& step)
    {
        if (setjmp(errors_.jump) != 0) return false;
        step();
        return true;
    }

    static void CheckScans(j_common_ptr cinfo);
    // Each warning not yet told, in the library's words with the file's name.
    void TellWarnings();

    struct ScanLimit {
        jpeg_progress_mgr pub;  // first member: cinfo->progress points here
        int lastScan;                  // the scan counted last
        unsigned long long work;       // sample-scans so far
        bool quantizerCounted;         // the two-pass quantizer's first pass
    };

    ErrorManager errors_{};
    const PictureFile* file_ = nullptr;
    ScanLimit scans_{};
    jpeg_decompress_struct info_{};
};
