#pragma once
#include <cstdint>
#include <string>

#include "convert/ConvertRows.h"
#include "whole/PlaneFiles.h"

// Where the rows of a whole picture come from, from the top.
class RgbRowSource {
public:
    virtual ~RgbRowSource() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The next `rows` rows as red, green, blue triples, one row after another.
    virtual void Read(std::uint8_t* rgb, int rows) = 0;
};

struct WholeOptions {
    bool tiff = false;       // H.tif, S.tif, I.tif instead of .npy files
    bool float32 = false;    // H.npy and S.npy in single precision (<f4); TIFF files always are
    PlaneSet planes;         // the files written; the others are not computed
    bool roundtrip = false;  // count the round trip of every pixel (all three planes computed)
    int threads = 1;         // 1: all on the calling thread
};

// How many rows go through the pipeline together: about 64 K pixels, so that
// a band of every plane stays within a core's cache and the bands in flight
// within a few MiB. The files' TIFF strips have this many rows too, so it
// depends on the width alone.
int RowsPerBand(int width);

// Converts every pixel of `source` and writes the planes of `options` into
// `dir` (PlaneFiles.h), streamed in bands: the calling thread decodes, one
// thread writes each band in turn, so that the files are the same byte for
// byte whatever the number of threads, and the rest is shared out: any
// further threads convert, and the decoding and writing threads prepare the
// tables and convert whatever band is ready whenever their own work must
// wait. Only the planes wanted are computed, and only their tables are
// prepared (no hue table without H). Shows progress on stderr when it is a
// terminal. Returns the round trip's count when asked for, zero otherwise.
// Throws Exception; then no file is left.
RoundTripCount ConvertWhole(RgbRowSource& source, const std::string& dir, const WholeOptions& options);
// The same into any taker of the bands: the planes' files, or a count of
// what a selection takes (whole/SelectionBands.h); the taker says which
// planes it wants and whether in single precision, not `options`' tiff,
// float32 and planes. Commits it once every band is in.
RoundTripCount ConvertWhole(RgbRowSource& source, PlaneFiles& bands, const WholeOptions& options);
