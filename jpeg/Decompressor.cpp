#include "jpeg/Decompressor.h"

#include <cstdio>

#include "jpeg/FileSource.h"
#include "platform/Limits.h"

namespace {

void CheckScans(j_common_ptr cinfo)
{
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= MaxJpegScans) return;
    char reason[96];
    std::snprintf(reason, sizeof reason, "JPEG picture has more than %d scans; it is refused as malformed",
                  MaxJpegScans);
    StopDecoding(cinfo, 0, reason);
}

}  // namespace

Decompressor::Decompressor()
{
    UseErrorManager(info_, errors_);
    scans_.pub.progress_monitor = CheckScans;
}

// info_ starts zeroed, so this is safe even if jpeg_create_decompress failed.
Decompressor::~Decompressor() { jpeg_destroy_decompress(&info_); }

void Decompressor::ReadHeader(const PictureFile& file)
{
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
