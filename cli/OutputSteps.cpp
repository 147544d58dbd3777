/*
 * Defines the dump and save-* steps and the helpers that write workspace planes and panel
 * pictures. Single outputs end in WriteOutput: "-" goes to standard output and any other path to
 * WriteFileAtomically. dump instead writes six AtomicFiles and commits them together. Pictures are
 * encoded through the Qt module's encodePicture, in the format FormatOf takes from the extension,
 * and an unknown extension throws before anything is encoded.
 */
#include "cli/OutputSteps.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "whole/Npy.h"
#include "cli/QtImage.h"
#include "io/AtomicFile.h"
#include "io/SaveFormat.h"
#include "platform/Exception.h"
#include "io/PictureFile.h"
#include "workspace/ChannelPlanes.h"

namespace {

// All six files or none: each is written whole under a temporary name, then
// all are renamed together (io/AtomicFile.h), so that a dump folder
// never mixes two workspaces.
std::string CheckDumpFolder(const Operands& dir)
{
    // Refused when the command line is read, before any step runs.
    if (dir[0] == "-") return "dump writes six files into a folder; \"-\" (standard output) cannot hold them";
    return {};
}

void Dump(CliRun&, const Operands& dir)
{
    // The folder must exist before the temporary files can be made inside it.
    MakeOutputFolder(dir[0]);
    using namespace ChannelPlanes;
    const std::filesystem::path d(dir[0]);
    // All six planes are encoded before any file is opened.
    const std::pair<const char*, std::string> files[] = {
        {"R.npy", NpyFile(R)}, {"G.npy", NpyFile(G)}, {"B.npy", NpyFile(B)},
        {"H.npy", NpyFile(H)}, {"S.npy", NpyFile(S)}, {"I.npy", NpyFile(I)},
    };
    // `written` owns the files, while `all` holds the plain pointers CommitAll takes. unique_ptr
    // keeps each AtomicFile at one address while the vector grows.
    std::vector<std::unique_ptr<AtomicFile>> written;
    std::vector<AtomicFile*> all;
    for (const auto& [name, bytes] : files) {
        written.push_back(std::make_unique<AtomicFile>((d / name).string()));
        written.back()->Write(bytes.data(), bytes.size());
        all.push_back(written.back().get());
    }
    CommitAll(all);
}

// Qt's writer for a file name's extension; no extension is PNG.
const char* FormatOf(const std::string& path)
{
    // A null format means the extension names nothing hsi-cli writes.
    if (const char* format = SaveFormatOf(path)) return format;
    throw Exception("Cannot save as " + QuotedName(path) + ": the extension " + QuotedName("." + FileExtension(path)) +
                    " names no format hsi-cli writes (" + SaveExtensions + "; no extension: PNG)");
}

// What a panel shows: its picture, cut to the panel's 423 x 384, in the
// format its name asks for.
void SaveSource(CliRun& cli, const Operands& png) { SavePanel(cli.workspace.Source(), "left", png[0]); }
void SaveHue(CliRun& cli, const Operands& png) { SavePanel(cli.hueView, "middle", png[0]); }
void SaveResult(CliRun& cli, const Operands& png) { SavePanel(cli.resultView, "right-hand", png[0]); }

constexpr Step Steps[] = {
    {"dump", "DIR", "R.npy G.npy B.npy H.npy S.npy I.npy into DIR, shape (384, 423);\nDIR is made if missing", CheckDumpFolder, Dump},
    {"save-source", "FILE", "what the left panel shows, at most 423 x 384, as .png, .bmp\nor .jpg/.jpeg (quality 95) by FILE's extension; none: PNG", nullptr, SaveSource},
    {"save-hue", "FILE", "the same for the middle panel", nullptr, SaveHue},
    {"save-result", "FILE", "the same for the right-hand panel", nullptr, SaveResult},
};

}  // namespace

std::span<const Step> OutputSteps() { return Steps; }

void MakeOutputFolder(const std::string& dir)
{
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) throw Exception("Cannot make the folder " + QuotedName(dir) + ": " + error.message());
}

void SavePanel(const TBitmap& picture, const char* which, const std::string& path)
{
    if (picture.Empty()) throw Exception(std::string("The ") + which + " panel has no picture yet");
    // Cut to the panel size: a 1000 x 200 picture saves as 423 x 200.
    WritePictureFile(picture, std::min(picture.Width(), PlaneWidth), std::min(picture.Height(), PlaneHeight), path);
}

void WritePictureFile(const TBitmap& picture, int width, int height, const std::string& path)
{
    // The format is found first, so a bad extension fails before the Qt module is loaded.
    const char* format = FormatOf(path);
    const std::vector<unsigned char> bytes = QtImage().encodePicture(picture, width, height, format);
    WriteOutput(path, bytes.data(), bytes.size());
}

void WriteOutput(const std::string& path, const void* bytes, std::size_t size)
{
    // `-`: standard output, whose every write is checked before the program ends.
    if (path == "-") {
        // A short fwrite means failure; its errno goes into the error.
        if (std::fwrite(bytes, 1, size, stdout) != size) throw StandardOutputError(errno);
        return;
    }
    WriteFileAtomically(path, bytes, size);
}
