#include "JpegMaker.h"

#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include <jerror.h>

namespace testsupport {

namespace {

// ---- Errors: libjpeg's error_exit must not return ---------------------------

// It jumps back to the setjmp in Compress(); CompressJpeg then cleans up and
// throws, back in C++ frames. The library's default would end the process.
struct ErrorManager {
    jpeg_error_mgr pub;  // first member: cinfo->err points here
    std::jmp_buf jump;
};

[[noreturn]] void JumpBack(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

// ---- Destination: a growing malloc'd buffer ---------------------------------

// jpeg_mem_dest hands its buffer back only at the end: after an error past
// its first growth the caller holds a freed pointer and the new one leaks.
// Here the buffer always belongs to the caller, which frees it on every path.
struct Destination {
    jpeg_destination_mgr pub;  // first member: cinfo->dest points here
    unsigned char* data;
    std::size_t capacity;
};

constexpr std::size_t kFirstBuffer = 4096;

Destination& DestinationOf(j_compress_ptr cinfo) { return *reinterpret_cast<Destination*>(cinfo->dest); }

// Room for `capacity` bytes, the first `used` of them kept.
void Grow(j_compress_ptr cinfo, std::size_t used, std::size_t capacity)
{
    Destination& dest = DestinationOf(cinfo);
    void* bigger = std::realloc(dest.data, capacity);
    if (bigger == nullptr) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 0);
    dest.data = static_cast<unsigned char*>(bigger);
    dest.capacity = capacity;
    dest.pub.next_output_byte = dest.data + used;
    dest.pub.free_in_buffer = capacity - used;
}

void StartOutput(j_compress_ptr cinfo) { Grow(cinfo, 0, kFirstBuffer); }

// Called when the buffer is full: all of it is output.
boolean MoreOutput(j_compress_ptr cinfo)
{
    const std::size_t full = DestinationOf(cinfo).capacity;
    Grow(cinfo, full, 2 * full);
    return TRUE;
}

void EndOutput(j_compress_ptr) {}

// ---- Compressing ----------------------------------------------------------------

// The only frame with a setjmp. Everything it uses belongs to the caller and
// nothing between it and the library's longjmp has a destructor to skip.
// False after a fatal library error.
bool Compress(jpeg_compress_struct& info, Destination& dest, const CompressSettings& how, const std::uint8_t* samples,
              jpeg_scan_info* scans, int numScans)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info.err)->jump) != 0) return false;
    jpeg_create_compress(&info);  // clears all but the error manager
    info.dest = &dest.pub;
    info.image_width = static_cast<JDIMENSION>(how.width);
    info.image_height = static_cast<JDIMENSION>(how.height);
    info.input_components = how.components;
    info.in_color_space = how.in;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, how.coded);
    info.write_Adobe_marker = how.adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&info, how.quality, TRUE);
    if (how.progressive) jpeg_simple_progression(&info);
    if (numScans > 0) {
        info.scan_info = scans;
        info.num_scans = numScans;
    }
    jpeg_start_compress(&info, TRUE);
    const std::size_t stride = static_cast<std::size_t>(how.width) * static_cast<std::size_t>(how.components);
    while (info.next_scanline < info.image_height) {
        // The library only reads the rows it is given.
        JSAMPROW row = const_cast<JSAMPROW>(samples + info.next_scanline * stride);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

}  // namespace

std::vector<unsigned char> CompressJpeg(const CompressSettings& how, const std::vector<std::uint8_t>& samples)
{
    if (how.width <= 0 || how.height <= 0 || how.components <= 0 ||
        samples.size() != static_cast<std::size_t>(how.width) * static_cast<std::size_t>(how.height) *
                              static_cast<std::size_t>(how.components))
        throw std::invalid_argument("CompressJpeg: " + std::to_string(samples.size()) + " samples for " +
                                    std::to_string(how.width) + " x " + std::to_string(how.height) + " x " +
                                    std::to_string(how.components));
    std::vector<jpeg_scan_info> scans;
    if (how.components > MAX_COMPS_IN_SCAN)
        for (int i = 0; i < how.components; ++i) scans.push_back({1, {i}, 0, 63, 0, 0});

    ErrorManager errors{};
    jpeg_compress_struct info{};
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = JumpBack;
    Destination dest{};
    dest.pub.init_destination = StartOutput;
    dest.pub.empty_output_buffer = MoreOutput;
    dest.pub.term_destination = EndOutput;

    const bool done = Compress(info, dest, how, samples.data(), scans.data(), static_cast<int>(scans.size()));
    const std::unique_ptr<unsigned char, decltype(&std::free)> buffer(dest.data, &std::free);
    char message[JMSG_LENGTH_MAX] = {};
    if (!done) errors.pub.format_message(reinterpret_cast<j_common_ptr>(&info), message);
    // Safe whatever step failed: info started zeroed.
    jpeg_destroy_compress(&info);
    if (!done) throw std::runtime_error(std::string("libjpeg cannot compress: ") + message);
    return std::vector<unsigned char>(buffer.get(), buffer.get() + (dest.capacity - dest.pub.free_in_buffer));
}

}  // namespace testsupport
