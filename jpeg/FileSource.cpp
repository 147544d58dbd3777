#include "jpeg/FileSource.h"

#include <cstdint>
#include <cstdio>
#include <exception>

#include <jerror.h>

#include "jpeg/ErrorManager.h"
#include "io/PictureFile.h"

namespace {

// A decode that stops after the top rows reads no more of the file than they
// need, and data the library skips is never read. At the end of the data it
// does what the library's memory source does: a warning and a fake EOI, so a
// cut-off file still shows what it holds.
constexpr std::size_t kReadChunk = std::size_t{1} << 16;

struct FileSource {
    jpeg_source_mgr pub;  // first member: cinfo->src points here
    const PictureFile* file;
    std::uint64_t offset;  // of the byte after those in the buffer
    bool startOfFile;
    JOCTET* buffer;
};

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

boolean Fill(j_decompress_ptr cinfo)
{
    auto* src = reinterpret_cast<FileSource*>(cinfo->src);
    std::size_t n = 0;
    bool failed = false;
    char reason[sizeof ErrorManager::reason] = "Cannot read the file";
    try {
        n = src->file->Read(src->offset, src->buffer, kReadChunk);
    } catch (const std::exception& e) {
        failed = true;
        if (e.what()[0] != '\0') std::snprintf(reason, sizeof reason, "%s", e.what());
    }
    // Outside the handler: the error exit jumps away.
    if (failed) StopDecoding(reinterpret_cast<j_common_ptr>(cinfo), JERR_FILE_READ, reason);
    if (n == 0) {
        if (src->startOfFile) ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src->buffer[0] = 0xFF;
        src->buffer[1] = JPEG_EOI;
        n = 2;
    }
    src->offset += n;
    src->startOfFile = false;
    src->pub.next_input_byte = src->buffer;
    src->pub.bytes_in_buffer = n;
    return TRUE;
}

void Skip(j_decompress_ptr cinfo, long count)
{
    if (count <= 0) return;
    auto* src = reinterpret_cast<FileSource*>(cinfo->src);
    const auto skip = static_cast<std::size_t>(count);
    if (skip <= src->pub.bytes_in_buffer) {
        src->pub.next_input_byte += skip;
        src->pub.bytes_in_buffer -= skip;
        return;
    }
    // Past the buffer: the next fill starts beyond the skipped bytes.
    src->offset += skip - src->pub.bytes_in_buffer;
    src->pub.bytes_in_buffer = 0;
}

}  // namespace

void UseFileSource(jpeg_decompress_struct& info, const PictureFile& file)
{
    const auto common = reinterpret_cast<j_common_ptr>(&info);
    auto* src = static_cast<FileSource*>(info.mem->alloc_small(common, JPOOL_PERMANENT, sizeof(FileSource)));
    src->buffer = static_cast<JOCTET*>(info.mem->alloc_small(common, JPOOL_PERMANENT, kReadChunk));
    src->file = &file;
    src->offset = 0;
    src->startOfFile = true;
    src->pub.init_source = StartSource;
    src->pub.fill_input_buffer = Fill;
    src->pub.skip_input_data = Skip;
    src->pub.resync_to_restart = jpeg_resync_to_restart;
    src->pub.term_source = EndSource;
    src->pub.next_input_byte = nullptr;
    src->pub.bytes_in_buffer = 0;
    info.src = &src->pub;
}
