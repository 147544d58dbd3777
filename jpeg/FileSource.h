#pragma once
#include <cstdio>  // jpeglib.h wants FILE and size_t declared first

#include <jpeglib.h>

class PictureFile;

// Makes `file` the data source of `info`: read by parts where the library
// asks, whether the file lies on disk or in memory. The source lives in the
// library's own memory and goes with the decompression object; `file` must
// outlive the decoding. The error manager must be an ErrorManager.
void UseFileSource(jpeg_decompress_struct& info, const PictureFile& file);
