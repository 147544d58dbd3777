#pragma once
#include <cstdint>
#include <memory>
#include <string>

// Which of a whole picture's planes are wanted: any of H, S and I.
struct PlaneSet {
    bool h = true;
    bool s = true;
    bool i = true;
};

// One band of rows of a whole picture's H, S and I, in C order: the planes
// its taker wants (PlaneFiles::Wanted), in the precision it wants; the others
// may be null.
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
    // The planes Write reads: only these are computed.
    virtual PlaneSet Wanted() const { return {}; }
    virtual void Write(const PlaneBand& band) = 0;
    virtual void Commit() = 0;
};

// DIR/H.npy and DIR/S.npy (<f8, or <f4 when `single`) and DIR/I.npy (|u1),
// NumPy 1.0 files of shape (height, width); only those of `planes`.
std::unique_ptr<PlaneFiles> OpenNpyPlanes(const std::string& dir, int width, int height, PlaneSet planes = {},
                                          bool single = false);

// DIR/H.tif and DIR/S.tif (32-bit IEEE float) and DIR/I.tif (8-bit gray),
// uncompressed, in strips of `rowsPerStrip` rows, with libtiff; BigTIFF when a
// plane would not fit in a classic TIFF's 4 GiB. Only those of `planes`.
std::unique_ptr<PlaneFiles> OpenTiffPlanes(const std::string& dir, int width, int height, int rowsPerStrip,
                                           PlaneSet planes = {});
