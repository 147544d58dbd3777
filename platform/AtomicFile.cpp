#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/Exception.h"

namespace {

// A write past `ulimit -f` must fail with EFBIG rather than end the process.
const bool fileSizeSignalIgnored = [] {
    std::signal(SIGXFSZ, SIG_IGN);
    return true;
}();

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path)
{
    (void)fileSizeSignalIgnored;
    if (path.empty()) throw Exception("Cannot write a file with no name");
    // A link is followed: the file it names is the one replaced. A device
    // or a pipe (/dev/stdout, /dev/null) is written as it is, never replaced.
    std::error_code error;
    std::filesystem::path target(path);
    if (std::filesystem::is_symlink(target, error)) target = std::filesystem::weakly_canonical(target, error);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) Fail("Cannot write", EISDIR);
        // Non-blocking, so that a pipe with no reader fails at once.
        fd_ = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) Fail("Cannot write", errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) Fail("Cannot write", errno);
    temporary_ = name.data();
    target_ = target.string();
    // mkstemp makes the file private; give it the mode a new file would get.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
}

AtomicFile::~AtomicFile()
{
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void AtomicFile::Write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd_, bytes, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("Cannot write", errno);
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::Commit()
{
    // The end of a write on a network or full file system is reported at
    // fsync or close, not before.
    if (!temporary_.empty() && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail("Cannot write", errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail("Cannot write", errno);
    if (temporary_.empty()) return;  // a device, written in place
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail("Cannot write", errno);
    temporary_.clear();
}

void AtomicFile::Fail(const std::string& what, int error)
{
    throw Exception(what + " \"" + path_ + "\": " + std::strerror(error));
}

void WriteFileAtomically(const std::string& path, const void* bytes, std::size_t size)
{
    AtomicFile file(path);
    file.Write(bytes, size);
    file.Commit();
}
