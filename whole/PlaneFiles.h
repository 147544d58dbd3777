#pragma once
#include <cstdint>
#include <memory>
#include <string>

// One band of rows of a whole picture's H, S and I, in C order.
struct PlaneBand {
    int width = 0;
    int rows = 0;
    const double* h = nullptr;
    const double* s = nullptr;
    const std::uint8_t* i = nullptr;
    // H and S in single precision, for files that hold them so.
    const float* h32 = nullptr;
    const float* s32 = nullptr;
};

// The three files of a whole picture's planes, written a band at a time from
// the top under temporary names in their folder. Commit makes them all
// appear; if anything fails, or Commit is never reached, none of them is
// left, nor any temporary file. Throws Exception with the system's reason.
class PlaneFiles {
public:
    virtual ~PlaneFiles() = default;
    // Whether Write wants h32 and s32 rather than h and s.
    virtual bool SinglePrecision() const = 0;
    virtual void Write(const PlaneBand& band) = 0;
    virtual void Commit() = 0;
};

// DIR/H.npy and DIR/S.npy (<f8) and DIR/I.npy (|u1), NumPy 1.0 files of shape
// (height, width).
std::unique_ptr<PlaneFiles> OpenNpyPlanes(const std::string& dir, int width, int height);

// DIR/H.tif and DIR/S.tif (32-bit IEEE float) and DIR/I.tif (8-bit gray),
// uncompressed, in strips of `rowsPerStrip` rows, with libtiff; BigTIFF when a
// plane would not fit in a classic TIFF's 4 GiB.
std::unique_ptr<PlaneFiles> OpenTiffPlanes(const std::string& dir, int width, int height, int rowsPerStrip);
