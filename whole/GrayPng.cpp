#include "whole/GrayPng.h"

#include <spng.h>

#include "platform/Exception.h"
#include "platform/SysUtils.h"

GrayPng::GrayPng(const std::string& path, int width, int height)
    : file_(path), width_(width), ctx_(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free)
{
    if (!ctx_) throw Exception("Cannot write " + QuotedName(path) + ": not enough memory for the PNG encoder");
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    Check(spng_set_png_stream(ctx_.get(), Written, this), "start");
    Check(spng_set_ihdr(ctx_.get(), &ihdr), "start");
    // A mask is runs of 0 and 255: the sub filter and zlib's fastest level
    // keep it small at a fraction of the default's time.
    Check(spng_set_option(ctx_.get(), SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_SUB), "start");
    Check(spng_set_option(ctx_.get(), SPNG_IMG_COMPRESSION_LEVEL, 1), "start");
    Check(spng_encode_image(ctx_.get(), nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE), "start");
}

int GrayPng::Written(spng_ctx*, void* user, void* data, std::size_t length)
{
    // The file's own errors are thrown by the next call that checks, with
    // the system's reason: an exception must not cross the C library.
    try {
        static_cast<GrayPng*>(user)->file_.Write(data, length);
        return 0;
    } catch (...) {
        static_cast<GrayPng*>(user)->failure_ = std::current_exception();
        return SPNG_IO_ERROR;
    }
}

void GrayPng::Check(int status, const char* what) const
{
    if (status == 0 || status == SPNG_EOI) return;
    if (failure_) std::rethrow_exception(failure_);
    throw Exception("Cannot " + std::string(what) + " the PNG " + QuotedName(file_.Path()) + ": " +
                    spng_strerror(status));
}

void GrayPng::Row(const std::uint8_t* samples)
{
    Check(spng_encode_row(ctx_.get(), samples, static_cast<std::size_t>(width_)), "write");
}

void GrayPng::Commit() { file_.Commit(); }
