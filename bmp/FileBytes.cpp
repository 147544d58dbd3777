/*
 * Reads a file forward through a 64 KiB buffer that is refilled from offset_ whenever it runs dry.
 * ended_ records that a read came back empty, so later calls stop without reading again.
 */
#include "bmp/FileBytes.h"

#include <algorithm>
#include <cstring>

#include "io/PictureFile.h"

namespace {
constexpr std::size_t kChunk = std::size_t{1} << 16;
}

ByteStream::ByteStream(const PictureFile& file, std::uint64_t offset) : file_(file), offset_(offset), buffer_(kChunk) {}

bool ByteStream::Fill()
{
    if (ended_) return false;
    at_ = 0;
    end_ = file_.Read(offset_, buffer_.data(), buffer_.size());
    offset_ += end_;
    // A short read that is not empty is kept; only an empty one marks the end.
    if (end_ == 0) ended_ = true;
    return end_ != 0;
}

std::size_t ByteStream::Take(unsigned char* to, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        if (at_ == end_ && !Fill()) break;
        const std::size_t n = std::min(count - done, end_ - at_);
        std::memcpy(to + done, buffer_.data() + at_, n);
        at_ += n;
        done += n;
    }
    return done;
}

bool ByteStream::Skip(std::uint64_t count)
{
    // Bytes still in the buffer are used first; a skip they cover needs no read.
    const std::uint64_t inBuffer = std::min<std::uint64_t>(count, end_ - at_);
    at_ += static_cast<std::size_t>(inBuffer);
    count -= inBuffer;
    if (count == 0) return true;
    // Past the buffer: the next fill starts beyond the skipped bytes, and
    // only the last of them needs to be there.
    unsigned char last = 0;
    // Reading only the last skipped byte shows the file reaches that far. From offset 65536,
    // skipping 100000 bytes reads one byte at 165535.
    if (file_.Read(offset_ + count - 1, &last, 1) != 1) {
        ended_ = true;
        at_ = end_ = 0;
        return false;
    }
    offset_ += count;
    at_ = end_ = 0;
    return true;
}
