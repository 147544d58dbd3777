#include "io/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/Exception.h"

namespace {

// A stream is kept in blocks of this size.
constexpr std::size_t kBlock = std::size_t{1} << 20;

Phrase CannotOpen(const std::string& fileName, const Phrase& why)
{
    return Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot open file %1. %2"), {QuotedName(fileName), why});
}

Exception CannotRead(const std::string& fileName)
{
    return Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot read file %1. %2"), {QuotedName(fileName), SystemReason(errno)}));
}

Exception TooLarge(const std::string& fileName)
{
    return Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "File %1 is too large for a picture (more than %2 MiB)"),
                            {QuotedName(fileName), std::to_string(PictureBytesLimit >> 20)}));
}

struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    int Release() { return std::exchange(fd, -1); }
};

// Opens a file for reading after refusing what is not a picture file to read.
void OpenChecked(const std::string& fileName, Descriptor& file, struct stat& info)
{
    // Non-blocking, so that opening a pipe with no writer or a terminal
    // returns at once; streams stay so (see PictureFile).
    file.fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file.fd < 0) throw Exception(CannotOpen(fileName, SystemReason(errno)));
    if (::fstat(file.fd, &info) != 0) throw Exception(CannotOpen(fileName, SystemReason(errno)));
    if (S_ISDIR(info.st_mode)) throw Exception(CannotOpen(fileName, SystemReason(EISDIR)));
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        throw Exception(CannotOpen(fileName, Phrase(QT_TRANSLATE_NOOP("Messages", "It is a pipe or a socket, not a file."), {})));
    if (S_ISREG(info.st_mode) || S_ISBLK(info.st_mode))
        ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > PictureBytesLimit)
        throw TooLarge(fileName);
}

}  // namespace

void RequireExisting(const std::string& fileName)
{
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0) throw Exception(CannotOpen(fileName, SystemReason(errno)));
}

std::vector<unsigned char> ReadFileBytes(const std::string& fileName)
{
    const PictureFile file(fileName);
    std::vector<unsigned char> bytes(static_cast<std::size_t>(file.Size()));
    bytes.resize(file.Read(0, bytes.data(), bytes.size()));
    return bytes;
}

PictureFile::PictureFile(const std::string& fileName) : name_(fileName)
{
    Descriptor file;
    struct stat info {};
    OpenChecked(fileName, file, info);
    if (S_ISREG(info.st_mode) && info.st_size > 0) {
        size_ = static_cast<std::uint64_t>(info.st_size);
    } else if (S_ISBLK(info.st_mode)) {
        const off_t end = ::lseek(file.fd, 0, SEEK_END);
        if (end < 0) throw CannotRead(fileName);
        size_ = static_cast<std::uint64_t>(end);
        if (size_ > PictureBytesLimit) throw TooLarge(fileName);
    } else {
        // A regular file that says it is empty may still have content (/proc,
        // some network file systems): read in order, as devices are.
        stream_ = true;
    }
    fd_ = file.Release();
}

PictureFile::PictureFile(std::vector<unsigned char> bytes, std::string name)
    : name_(std::move(name)), size_(bytes.size()), bytes_(std::move(bytes))
{
}

PictureFile::~PictureFile()
{
    if (fd_ >= 0) ::close(fd_);
}

std::uint64_t PictureFile::Size() const
{
    if (!stream_) return size_;
    FillStream(PictureBytesLimit + 1);
    if (streamed_ > PictureBytesLimit) throw TooLarge(name_);
    return streamed_;
}

bool PictureFile::Empty() const
{
    unsigned char first = 0;
    return Read(0, &first, 1) == 0;
}

std::size_t PictureFile::Read(std::uint64_t offset, unsigned char* to, std::size_t count) const
{
    // Nothing asked, nothing read: `to` may then be null (an empty vector's data()).
    if (count == 0) return 0;
    if (fd_ < 0) {
        if (offset >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::size_t>(count, bytes_.size() - offset);
        std::memcpy(to, bytes_.data() + offset, n);
        return n;
    }
    if (stream_) return ReadFromStream(offset, to, count);
    // A file that keeps growing while it is read is held to the same bound;
    // one that simply ends there has nothing more to give.
    if (offset >= PictureBytesLimit) {
        unsigned char probe = 0;
        if (ReadFromFile(offset, &probe, 1) == 0) return 0;
        throw TooLarge(name_);
    }
    return ReadFromFile(offset, to, std::min<std::size_t>(count, PictureBytesLimit - offset));
}

std::size_t PictureFile::ReadFromFile(std::uint64_t offset, unsigned char* to, std::size_t count) const
{
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd_, to + done, count - done, static_cast<off_t>(offset + done));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw CannotRead(name_);
        }
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::size_t PictureFile::ReadFromStream(std::uint64_t offset, unsigned char* to, std::size_t count) const
{
    if (count == 0) return 0;
    // Past the bound there is nothing to give but the refusal, unless the
    // stream ends right there.
    FillStream(std::min<std::uint64_t>(offset + count, PictureBytesLimit + 1));
    if (offset >= PictureBytesLimit && streamed_ > PictureBytesLimit) throw TooLarge(name_);
    const std::uint64_t end = std::min<std::uint64_t>({offset + count, streamed_, PictureBytesLimit});
    std::size_t done = 0;
    for (std::uint64_t at = offset; at < end;) {
        const std::size_t inBlock = static_cast<std::size_t>(at % kBlock);
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kBlock - inBlock, end - at));
        std::memcpy(to + done, blocks_[static_cast<std::size_t>(at / kBlock)].get() + inBlock, n);
        done += n;
        at += n;
    }
    return done;
}

void PictureFile::FillStream(std::uint64_t end) const
{
    // Read through a buffer of its own: some devices (/dev/kmsg) refuse a
    // read too short for their next record.
    unsigned char chunk[1 << 16];
    while (!streamEnded_ && streamed_ < end) {
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n == 0) {
            streamEnded_ = true;
            break;
        }
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot read file %1. It is a device with no data ready (a terminal, for one), not a picture file."), {QuotedName(name_)}));
            throw CannotRead(name_);
        }
        for (std::size_t copied = 0; copied < static_cast<std::size_t>(n);) {
            const std::size_t inBlock = static_cast<std::size_t>(streamed_ % kBlock);
            if (inBlock == 0) blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(kBlock));
            const std::size_t k = std::min(kBlock - inBlock, static_cast<std::size_t>(n) - copied);
            std::memcpy(blocks_.back().get() + inBlock, chunk + copied, k);
            copied += k;
            streamed_ += k;
        }
    }
}
