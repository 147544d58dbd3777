#include "bmp/RunLength.h"

#include <algorithm>

#include "bmp/BitmapError.h"
#include "bmp/FileBytes.h"

namespace {

class RunDecoder {
public:
    RunDecoder(const PictureFile& file, const BitmapLayout& layout, const std::vector<TPixel>& palette,
               std::vector<TPixel>& pixels, const std::string& name)
        : in_(file, layout.dataOffset), coding_(layout.coding), width_(layout.width), height_(layout.height),
          paddedWidth_(PaddedWidth(layout)), palette_(palette), pixels_(pixels), name_(name)
    {
    }

    MissingRows Run()
    {
        for (;;) {
            std::uint8_t first = 0, second = 0;
            if (!in_.Next(first) || !in_.Next(second)) return Ended();
            if (first > 0) {
                if (!Encoded(first, second)) return Ended();
                continue;
            }
            switch (second) {
            case 0:  // end of line
                x_ = 0;
                ++row_;
                break;
            case 1:  // end of bitmap: the rest stays black
                return {};
            case 2: {  // a jump right and up
                std::uint8_t dx = 0, dy = 0;
                if (!in_.Next(dx) || !in_.Next(dy)) return Ended();
                x_ += dx;
                row_ += dy;
                if (x_ > paddedWidth_ || row_ > height_ || (row_ == height_ && x_ > 0))
                    throw Broken(Phrase(QT_TRANSLATE_NOOP("Messages", "a jump of (%1, %2) goes past the picture's edge"),
                                        {std::to_string(dx), std::to_string(dy)}));
                break;
            }
            default:
                if (!Absolute(second)) return Ended();
                break;
            }
        }
    }

private:
    // The pixels a row of this width has room for in an uncompressed file,
    // its padding to four bytes included: some writers (ImageMagick, for
    // one) code those too, and they are passed over.
    static int PaddedWidth(const BitmapLayout& layout)
    {
        return static_cast<int>(RowStride(layout) * 8 / std::uint64_t(layout.bitCount));
    }

    const char* Coding() const
    {
        return coding_ == BitmapCoding::Rle8 ? "RLE8" : coding_ == BitmapCoding::Rle4 ? "RLE4" : "RLE24";
    }
    Exception Broken(const Phrase& why) const
    {
        return BitmapError(name_, Phrase(QT_TRANSLATE_NOOP("Messages", "its %1 data is broken: %2"), {Coding(), why}));
    }

    // Where the next `count` pixels go, once checked that they fit in the
    // row with its padding: `kept` of them lie inside the picture.
    TPixel* Room(int count, int& kept)
    {
        if (row_ >= height_)
            throw Broken(Phrase(QT_TRANSLATE_NOOP("Messages", "it goes on past the picture's last row (its height is %1)"),
                                {std::to_string(height_)}));
        if (count > paddedWidth_ - x_)
            throw Broken(Phrase(QT_TRANSLATE_NOOP("Messages", "a run of %1 pixels at (%2, %3) goes past the end of its row (%4 pixels)"),
                                {std::to_string(count), std::to_string(x_), std::to_string(height_ - 1 - row_),
                                 std::to_string(width_)}));
        kept = std::clamp(width_ - x_, 0, count);
        TPixel* row = pixels_.data() + std::size_t(height_ - 1 - row_) * std::size_t(width_);
        return row + std::min(x_, width_);
    }

    bool Encoded(int count, std::uint8_t value)
    {
        int kept = 0;
        if (coding_ == BitmapCoding::Rle24) {
            std::uint8_t g = 0, r = 0;
            if (!in_.Next(g) || !in_.Next(r)) return false;
            TPixel* out = Room(count, kept);
            std::fill_n(out, kept, PixelOf(r, g, value));
        } else if (coding_ == BitmapCoding::Rle8) {
            TPixel* out = Room(count, kept);
            std::fill_n(out, kept, palette_[value]);
        } else {
            TPixel* out = Room(count, kept);
            const TPixel pair[2] = {palette_[value >> 4], palette_[value & 15]};
            for (int k = 0; k < kept; ++k) out[k] = pair[k % 2];
        }
        x_ += count;
        return true;
    }

    // An absolute run: its pixels as they are, padded to a whole number of
    // 16-bit words.
    bool Absolute(int count)
    {
        int kept = 0;
        TPixel* out = Room(count, kept);
        const std::size_t bytes = coding_ == BitmapCoding::Rle24  ? 3 * std::size_t(count)
                                  : coding_ == BitmapCoding::Rle8 ? std::size_t(count)
                                                                  : (std::size_t(count) + 1) / 2;
        unsigned char data[3 * 255 + 1];
        const std::size_t got = in_.Take(data, bytes + bytes % 2);
        const std::size_t whole = std::min(got, bytes);
        int done = 0;
        if (coding_ == BitmapCoding::Rle24)
            for (; done < kept && std::size_t(3 * done + 3) <= whole; ++done)
                out[done] = PixelOf(data[3 * done + 2], data[3 * done + 1], data[3 * done]);
        else if (coding_ == BitmapCoding::Rle8)
            for (; done < kept && std::size_t(done) < whole; ++done) out[done] = palette_[data[done]];
        else
            for (; done < kept && std::size_t(done / 2) < whole; ++done)
                out[done] = palette_[done % 2 ? data[done / 2] & 15 : data[done / 2] >> 4];
        if (got != bytes + bytes % 2) {
            x_ += done;
            return false;
        }
        x_ += count;
        return true;
    }

    // The data stopped before its end of bitmap: the rows from the one it
    // was in are missing, unless that one was complete.
    MissingRows Ended() const
    {
        const int from = x_ >= width_ ? row_ + 1 : row_;
        return MissingFrom(from, height_, false);
    }

    ByteStream in_;
    const BitmapCoding coding_;
    const int width_, height_, paddedWidth_;
    const std::vector<TPixel>& palette_;
    std::vector<TPixel>& pixels_;
    const std::string& name_;
    int x_ = 0;
    int row_ = 0;  // in the file's order, 0 the bottom row
};

}  // namespace

MissingRows DecodeRunLength(const PictureFile& file, const BitmapLayout& layout, const std::vector<TPixel>& palette,
                            std::vector<TPixel>& pixels, const std::string& name)
{
    return RunDecoder(file, layout, palette, pixels, name).Run();
}
