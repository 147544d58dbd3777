#pragma once
#include <cstddef>
#include <span>
#include <string>

// A file written under a temporary name in the target's folder and renamed
// over the target only when complete, so that a failed write (a full disk, a
// size limit, an error at close) leaves whatever had that name untouched and
// no partial or temporary file behind. Every failure throws Exception with
// the system's reason. A device or pipe is written in place instead, its
// errors checked the same way.
class AtomicFile {
public:
    explicit AtomicFile(const std::string& path);
    // Removes the temporary file unless Commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    void Write(const void* data, std::size_t size);
    // Flushes, closes (checking both) and renames over the target.
    void Commit();
    // The first half of Commit: flushed and closed, not yet renamed.
    void Finish();

    const std::string& Path() const { return path_; }
    // The open file, for a writer that must seek (libtiff); it stays this
    // object's to close. Valid until Finish() or Commit().
    int Descriptor() const { return fd_; }

private:
    friend void CommitAll(std::span<AtomicFile* const> files);
    [[noreturn]] void Fail(int error);

    std::string path_;       // as given, for messages
    std::string target_;     // what is replaced: path_ with links followed
    std::string temporary_;  // empty when writing a device in place
    int fd_ = -1;
};

// Commits all of `files` or none: each is finished first, then each renamed
// over its target, the earlier file of that name kept under a temporary name
// until every rename has succeeded. On any failure the targets renamed so far
// get their earlier files back (or are removed where there was none), and
// the failure is thrown. Devices among them are written in place.
void CommitAll(std::span<AtomicFile* const> files);

// The whole of `bytes` as the file `path`, through an AtomicFile.
void WriteFileAtomically(const std::string& path, const void* bytes, std::size_t size);
