#include "io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Exception.h"
#include "io/PictureFile.h"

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
    if (path.empty()) throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot write a file with no name"), {}));
    // A link is followed: the file it names is the one replaced. A device
    // or a pipe (/dev/stdout, /dev/null) is written as it is, never replaced.
    std::error_code error;
    std::filesystem::path target(path);
    if (std::filesystem::is_symlink(target, error)) target = std::filesystem::weakly_canonical(target, error);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode)) Fail(EISDIR);
        // Non-blocking, so that a pipe with no reader fails at once.
        fd_ = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) Fail(errno);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
        return;
    }
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::string pattern = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    fd_ = ::mkstemp(name.data());
    if (fd_ < 0) Fail(errno);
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
            Fail(errno);
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void AtomicFile::Finish()
{
    if (fd_ < 0) return;
    // The end of a write on a network or full file system is reported at
    // fsync or close, not before.
    if (!temporary_.empty() && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
}

void AtomicFile::Commit()
{
    Finish();
    if (temporary_.empty()) return;  // a device, written in place
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    temporary_.clear();
}

void AtomicFile::Fail(int error)
{
    throw Exception(Phrase(QT_TRANSLATE_NOOP("Messages", "Cannot write %1: %2"), {QuotedName(path_), SystemReason(error)}));
}

namespace {

// A free name beside `target` for its earlier file, or empty.
std::string BackupName(const std::string& target)
{
    const std::filesystem::path t(target);
    const std::filesystem::path folder = t.has_parent_path() ? t.parent_path() : ".";
    std::string pattern = (folder / ("." + t.filename().string() + ".old.XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return {};
    ::close(fd);
    return name.data();
}

// Removes the earlier files kept aside until every rename succeeded. On a RAM
// disk that is where their pages are freed: milliseconds for a large file,
// after all the work. Two cores free two files about a quarter sooner than
// one frees both, so from 16 MiB in all the largest is removed on a thread
// of its own beside the rest.
void RemoveBackups(const std::vector<std::string>& backups)
{
    std::vector<std::pair<off_t, const std::string*>> sized;
    off_t total = 0;
    for (const std::string& backup : backups) {
        struct stat info {};
        const off_t size = ::stat(backup.c_str(), &info) == 0 ? info.st_size : 0;
        sized.emplace_back(size, &backup);
        total += size;
    }
    std::sort(sized.begin(), sized.end(), std::greater<>());
    std::thread largest;
    if (sized.size() >= 2 && total >= (off_t{16} << 20)) {
        try {
            largest = std::thread([name = sized.front().second] { ::unlink(name->c_str()); });
        } catch (...) {
            // No thread to be had (or no memory for one): all on this one.
            // The renames are done; nothing here may fail the commit.
        }
    }
    for (std::size_t k = largest.joinable() ? 1 : 0; k < sized.size(); ++k) ::unlink(sized[k].second->c_str());
    if (largest.joinable()) largest.join();
}

}  // namespace

void CommitAll(std::span<AtomicFile* const> files)
{
    for (AtomicFile* file : files) file->Finish();
    struct Done {
        AtomicFile* file;
        std::string backup;  // empty: there was no earlier file
    };
    std::vector<Done> done;
    const auto undo = [&] {
        for (auto d = done.rbegin(); d != done.rend(); ++d) {
            if (d->backup.empty())
                ::unlink(d->file->target_.c_str());
            else
                ::rename(d->backup.c_str(), d->file->target_.c_str());
        }
    };
    for (AtomicFile* file : files) {
        if (file->temporary_.empty()) continue;  // a device, written in place
        std::string backup = BackupName(file->target_);
        if (backup.empty()) {
            const int error = errno;
            undo();
            file->Fail(error);
        }
        if (::rename(file->target_.c_str(), backup.c_str()) != 0) {
            const int error = errno;
            ::unlink(backup.c_str());
            backup.clear();
            if (error != ENOENT) {
                undo();
                file->Fail(error);
            }
        }
        if (::rename(file->temporary_.c_str(), file->target_.c_str()) != 0) {
            const int error = errno;
            if (!backup.empty()) ::rename(backup.c_str(), file->target_.c_str());
            undo();
            file->Fail(error);
        }
        file->temporary_.clear();
        done.push_back({file, std::move(backup)});
    }
    std::vector<std::string> backups;
    for (const Done& d : done)
        if (!d.backup.empty()) backups.push_back(d.backup);
    RemoveBackups(backups);
}

void WriteFileAtomically(const std::string& path, const void* bytes, std::size_t size)
{
    AtomicFile file(path);
    file.Write(bytes, size);
    file.Commit();
}
