#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "io/Limits.h"
#include "platform/SysUtils.h"

// Throws the message a missing or unreachable file gets when it is opened
// ("Cannot open file … No such file or directory"), before anything else is
// said about it.
void RequireExisting(const std::string& fileName);

// The whole of a picture file, read at once. Throws Exception, with the words
// the user reads, for a file that cannot be opened or read, a directory, a
// pipe (which could keep the program waiting for ever), or more than
// PictureBytesLimit (a device such as /dev/zero never ends).
std::vector<unsigned char> ReadFileBytes(const std::string& fileName);

// A picture file open for reading by parts, so that a decoder that needs only
// the start of a large file reads only that, and one that refuses a bad
// header refuses it at once. A regular file (or a block device) stays open
// and is read where asked. A character device, or a file that says it is
// empty (/proc), is a stream: read in order, without ever waiting, as far as
// a decoder asks and kept for a second look; a device with no data ready
// (a terminal, /dev/ptmx) is refused at once. Opening refuses what
// ReadFileBytes refuses.
class PictureFile {
public:
    explicit PictureFile(const std::string& fileName);
    // The same over bytes already in memory, named `name` in errors.
    PictureFile(std::vector<unsigned char> bytes, std::string name);
    ~PictureFile();
    PictureFile(const PictureFile&) = delete;
    PictureFile& operator=(const PictureFile&) = delete;

    // Its length: for a file, when it was opened; a stream is read to its end
    // (within PictureBytesLimit) to tell.
    std::uint64_t Size() const;
    // Whether it holds no bytes at all (a stream reads one byte to tell).
    bool Empty() const;
    // Up to `count` bytes from `offset` into `to`; fewer only at the end of
    // the file, none past it. Throws Exception naming the file.
    std::size_t Read(std::uint64_t offset, unsigned char* to, std::size_t count) const;
    // The name it was given.
    const std::string& Name() const { return name_; }
    // The name as messages show it, quoted and escaped.
    std::string Quoted() const { return QuotedName(name_); }

private:
    std::size_t ReadFromFile(std::uint64_t offset, unsigned char* to, std::size_t count) const;
    std::size_t ReadFromStream(std::uint64_t offset, unsigned char* to, std::size_t count) const;
    // Reads the stream on until it holds `end` bytes or has ended.
    void FillStream(std::uint64_t end) const;

    std::string name_;
    int fd_ = -1;
    bool stream_ = false;
    std::uint64_t size_ = 0;
    std::vector<unsigned char> bytes_;  // bytes given in memory
    // What a stream has given so far, in blocks that never move, so that
    // growing never needs twice the memory.
    mutable std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    mutable std::uint64_t streamed_ = 0;
    mutable bool streamEnded_ = false;
};
