#pragma once
#include <cstring>
#include <span>
#include <string>

#include "cli/Step.h"
#include "platform/Exception.h"

// dump and save-*: what the workspace and the panels hold, into files.
std::span<const Step> OutputSteps();

// Writes what a panel shows (its picture, at most 423 x 384) to `path`, in
// the format its extension names, whole or not at all. `which` names the
// panel in the error for a panel with no picture.
void SavePanel(const TBitmap& picture, const char* which, const std::string& path);

// Writes the top-left width x height of `picture` to `path`, as SavePanel does.
void WritePictureFile(const TBitmap& picture, int width, int height, const std::string& path);

// Writes `bytes` to `path` whole or not at all; `-` is standard output,
// whose failure throws StandardOutputError.
void WriteOutput(const std::string& path, const void* bytes, std::size_t size);

// `dir` and the folders above it, made where missing (as mkdir -p).
void MakeOutputFolder(const std::string& dir);

// Standard output could not be written (a full device, a closed pipe): said
// once, by the step that found it, and the run fails.
class StandardOutputError : public Exception {
public:
    explicit StandardOutputError(int error)
        : Exception(std::string("Cannot write to standard output: ") + std::strerror(error)), error_(error)
    {
    }
    int Error() const { return error_; }

private:
    int error_;
};
