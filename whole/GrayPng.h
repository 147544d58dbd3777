#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "io/AtomicFile.h"

struct spng_ctx;

// An 8-bit gray PNG written a row at a time, from the top, through libspng
// into an AtomicFile: the whole picture is never held, however large, and
// nothing is left of the file unless Commit() is reached. Throws Exception
// with the library's or the system's reason.
class GrayPng {
public:
    GrayPng(const std::string& path, int width, int height);
    GrayPng(const GrayPng&) = delete;
    GrayPng& operator=(const GrayPng&) = delete;

    // The next row: width samples.
    void Row(const std::uint8_t* samples);
    // After the last row: the file complete and renamed over its name.
    void Commit();

private:
    static int Written(spng_ctx* ctx, void* user, void* data, std::size_t length);
    void Check(int status, const char* what) const;

    AtomicFile file_;
    int width_;
    std::exception_ptr failure_;  // the file's, while the library writes
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx_;
};
