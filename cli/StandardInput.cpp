/*
 * Turns `-` into a file name the picture loaders can open. The whole of standard input is read
 * into memory, and a private temporary file named after the sniffed kind is created and filled.
 * Its name is kept, so later calls reuse the file. The destructor removes it, and AsGiven rewrites
 * messages so the user sees `-` in place of the temporary name.
 */
#include "cli/StandardInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "io/AtomicFile.h"
#include "platform/Exception.h"
#include "io/Limits.h"
#include "io/PictureKind.h"

namespace {

std::vector<unsigned char> ReadAllOfStandardInput()
{
    std::vector<unsigned char> bytes;
    unsigned char chunk[1 << 16];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw Exception(std::string("Cannot read standard input: ") + std::strerror(errno));
        }
        // Checked as a subtraction: bytes.size() never exceeds PictureBytesLimit, so this cannot
        // overflow, and a chunk that would cross the limit is refused whole.
        if (static_cast<std::size_t>(n) > PictureBytesLimit - bytes.size())
            throw Exception("Standard input is too large for a picture (more than " +
                            std::to_string(PictureBytesLimit >> 20) + " MiB)");
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

// The extension the first bytes call for; JPEG where they say nothing known,
// as the JPEG entry takes any name.
std::string ExtensionOf(const std::vector<unsigned char>& bytes)
{
    const PictureKind kind = SniffPictureKind(bytes);
    return std::string(".") + (kind == PictureKind::Unknown ? "jpg" : KindExtension(kind));
}

}  // namespace

StandardInputPicture::~StandardInputPicture()
{
    if (!path_.empty()) ::unlink(path_.c_str());
}

const std::string& StandardInputPicture::Path()
{
    if (!path_.empty()) return path_;
    const std::vector<unsigned char> bytes = ReadAllOfStandardInput();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    const std::string suffix = ExtensionOf(bytes);
    std::string name = ((error ? std::filesystem::path("/tmp") : folder) / ("hsi-cli-stdin-XXXXXX" + suffix)).string();
    // The suffix length tells mkstemps to keep that many trailing characters, for example 4 for
    // ".png", and to fill in the six X before them.
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw Exception(std::string("Cannot keep standard input in a temporary file: ") + std::strerror(errno));
    ::close(fd);
    // Set before the write, so a failed write still leaves the created file for the destructor to
    // remove.
    path_ = name;
    WriteFileAtomically(path_, bytes.data(), bytes.size());
    return path_;
}

std::string StandardInputPicture::AsGiven(std::string message) const
{
    if (path_.empty()) return message;
    // Every occurrence is replaced; the next search starts one past the "-" just put in.
    for (std::size_t at = message.find(path_); at != std::string::npos; at = message.find(path_, at + 1))
        message.replace(at, path_.size(), "-");
    return message;
}
