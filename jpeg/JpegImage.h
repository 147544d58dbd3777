#pragma once
#include <memory>
#include <string>
#include <vector>

#include "jpeg/JpegDecode.h"
#include "jpeg/JpegSettings.h"
#include "platform/Graphics.h"

class Decompressor;
class PictureFile;

// A JPEG picture, decoded with libjpeg on demand with the settings it was
// made with. Every failure of the library raises Exception("JPEG error #N
// ..."), N its message code.
class TJPEGImage {
public:
    explicit TJPEGImage(const JPEGSettings& settings = JPEGDefaults);
    ~TJPEGImage();
    TJPEGImage(const TJPEGImage&) = delete;
    TJPEGImage& operator=(const TJPEGImage&) = delete;

    // Opens the file and, when it holds at least one byte, parses the header
    // at once. The file stays open, and a decode reads only as much of it as
    // the rows it decodes need. Throws, leaving this object as it was.
    void LoadFromFile(const std::string& fileName);
    // The same from bytes already in memory, named `name` in warnings.
    void LoadFromBytes(std::vector<unsigned char> bytes, const std::string& name = "JPEG data");

    int Width() const { return width_; }
    int Height() const { return height_; }

    // The whole picture.
    TBitmap Decode();
    // Only its top-left width x height (all of it where it is smaller):
    // exactly the pixels Decode() gives there, decoding no more than that
    // corner needs.
    TBitmap DecodeTopLeft(int width, int height);
    // Only the width x height with its top-left at (left, top), cut at the
    // picture's edges: exactly the pixels Decode() gives there, decoding no
    // rows below it and, where it can, none above or beside it.
    TBitmap DecodeRegion(int left, int top, int width, int height);
    // The region's rows into `sink` one after another, without holding the
    // picture (the whole picture by default).
    void DecodeRows(JpegSink& sink, const JpegRegion& region = {});

private:
    void Load(std::shared_ptr<const PictureFile> file);
    // The decompression object for the next decode, its header read.
    std::unique_ptr<Decompressor> Parsed();

    JPEGSettings settings_;
    std::shared_ptr<const PictureFile> file_;
    // The header parsed by the load, used by the first decode.
    std::unique_ptr<Decompressor> parsed_;
    int width_ = 0;
    int height_ = 0;
};
