#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "io/ByteOrder.h"

class PictureFile;

// A file's bytes in order from an offset, read by parts as they are taken,
// so that data longer than the file claims costs only what the file holds.
// Never past the file's end.
class ByteStream {
public:
    ByteStream(const PictureFile& file, std::uint64_t offset);

    // The next byte; false at the end of the file.
    bool Next(std::uint8_t& byte)
    {
        if (at_ == end_ && !Fill()) return false;
        byte = buffer_[at_++];
        return true;
    }
    // The next `count` bytes into `to`: how many there were, fewer only at
    // the end of the file.
    std::size_t Take(unsigned char* to, std::size_t count);
    // Passes over `count` bytes: whether the file held them all.
    bool Skip(std::uint64_t count);

private:
    bool Fill();

    const PictureFile& file_;
    std::uint64_t offset_;  // of the byte after those in the buffer
    std::vector<unsigned char> buffer_;
    std::size_t at_ = 0, end_ = 0;
    bool ended_ = false;
};
