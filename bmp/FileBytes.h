#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class PictureFile;

// Little-endian fields of bytes the caller has checked are there.
inline std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
inline std::uint32_t Le32(const unsigned char* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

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
