#include "jpeg/Decompressor.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <jerror.h>

#include "jpeg/FileSource.h"
#include "io/Limits.h"
#include "io/LoadWarnings.h"
#include "io/PictureFile.h"

namespace {

[[noreturn]] void TooMuchWork(j_decompress_ptr info)
{
    char reason[256];
    std::snprintf(reason, sizeof reason,
                  "JPEG picture of %u x %u pixels would take too long to decode: its scans go over the picture "
                  "more than its size allows (at most %llu samples in all its scans)",
                  info->image_width, info->image_height, MaxJpegSampleScans);
    StopDecoding(reinterpret_cast<j_common_ptr>(info), 0, reason);
}

}  // namespace

// Called by the library as it goes: at the start of each scan (and often
// within), so that a scan is refused before it is decoded.
void Decompressor::CheckScans(j_common_ptr cinfo)
{
    const auto info = reinterpret_cast<j_decompress_ptr>(cinfo);
    auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
    if (info->input_scan_number > MaxJpegScans) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "JPEG picture has more than %d scans; it is refused as malformed",
                      MaxJpegScans);
        StopDecoding(cinfo, 0, reason);
    }
    unsigned long long work = 0;
    // A file of one scan is decoded only as far as its rows are read.
    if (info->input_scan_number != limit->lastScan && jpeg_has_multiple_scans(info)) {
        limit->lastScan = info->input_scan_number;
        for (int k = 0; k < info->comps_in_scan; ++k) {
            const jpeg_component_info* c = info->cur_comp_info[k];
            if (c) work += 1ULL * c->width_in_blocks * c->height_in_blocks * DCTSIZE2;
        }
    }
    if (!limit->quantizerCounted && info->quantize_colors && info->two_pass_quantize &&
        info->out_color_components == 3 && info->output_width > 0) {
        limit->quantizerCounted = true;
        work += 3ULL * info->output_width * info->output_height;
    }
    if (work == 0) return;
    if (work > MaxJpegSampleScans - std::min(limit->work, MaxJpegSampleScans)) TooMuchWork(info);
    limit->work += work;
}

Decompressor::Decompressor()
{
    UseErrorManager(info_, errors_);
    scans_.pub.progress_monitor = CheckScans;
}

// info_ starts zeroed, so this is safe even if jpeg_create_decompress failed.
Decompressor::~Decompressor() { jpeg_destroy_decompress(&info_); }

void Decompressor::TellWarnings()
{
    // A file that ends early also ends its data segment early, at the end
    // of image put in its place where a restart marker was due: one warning
    // says it.
    bool ended = false;
    for (int k = 0; k < errors_.warningCount; ++k) ended = ended || errors_.warnings[k].code == JWRN_JPEG_EOF;
    const auto followsTheEnd = [&](const JpegWarning& w) {
        return ended && (w.code == JWRN_HIT_MARKER ||
                         (w.code == JWRN_MUST_RESYNC && std::strstr(w.text, "marker 0xd9") != nullptr));
    };
    for (int k = 0; k < errors_.warningCount; ++k) {
        JpegWarning& w = errors_.warnings[k];
        if (w.told || followsTheEnd(w)) continue;
        w.told = true;
        const std::string name = file_ ? file_->Name() : "JPEG data";
        if (w.code == JWRN_JPEG_EOF)
            WarnLoad(EndsEarly(name, Phrase(QT_TRANSLATE_NOOP("Messages", "libjpeg fills in what is missing (%1)"), {std::string(w.text)})));
        else
            WarnLoad(Phrase(QT_TRANSLATE_NOOP("Messages", "%1: libjpeg warns: %2"), {QuotedName(name), std::string(w.text)}));
    }
}

void Decompressor::ReadHeader(const PictureFile& file)
{
    file_ = &file;
    Run([&] {
        jpeg_create_decompress(&info_);  // clears all but the error manager
        info_.progress = &scans_.pub;
        // libjpeg's working memory (a progressive or two-pass decode buffers
        // the whole picture) has the same bound as a picture file.
        info_.mem->max_memory_to_use = static_cast<long>(PictureBytesLimit);
        UseFileSource(info_, file);
        jpeg_read_header(&info_, TRUE);
    });
}
