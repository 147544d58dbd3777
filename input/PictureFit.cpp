#include "input/PictureFit.h"

#include <algorithm>
#include <cmath>

FitSize FitInside(int width, int height, int maxWidth, int maxHeight)
{
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    // Whichever side is tighter sets the scale; the other is rounded.
    if (std::int64_t(width) * maxHeight >= std::int64_t(height) * maxWidth)
        return {maxWidth, std::max(1, int((std::int64_t(height) * maxWidth * 2 + width) / (2 * std::int64_t(width))))};
    return {std::max(1, int((std::int64_t(width) * maxHeight * 2 + height) / (2 * std::int64_t(height)))), maxHeight};
}

// Source pixel k spans [k * to, (k + 1) * to) and target pixel j spans
// [j * from, (j + 1) * from): both sides then have length from * to, and
// since to <= from a source pixel reaches at most two target pixels.
std::vector<AreaReducer::Share> AreaReducer::Shares(int from, int to)
{
    std::vector<Share> shares(std::size_t(std::max(from, 0)));
    for (int k = 0; k < from; ++k) {
        const std::int64_t begin = std::int64_t(k) * to, end = begin + to;
        const int j = int(begin / from);
        const std::int64_t boundary = std::int64_t(j + 1) * from;
        shares[std::size_t(k)] = {j, std::min(end, boundary) - begin};
    }
    return shares;
}

AreaReducer::AreaReducer(int width, int height, FitSize to)
    : width_(width), height_(height), to_(to), columns_(Shares(width, to.width)), rows_(Shares(height, to.height)),
      sums_(std::size_t(to.width) * std::size_t(to.height) * 3), rowSums_(std::size_t(to.width) * 3 * 2)
{
}

void AreaReducer::AddRow(int y, const TPixel* pixels)
{
    // The row across, in target columns, weighted by the column shares.
    std::fill(rowSums_.begin(), rowSums_.begin() + std::ptrdiff_t(to_.width) * 3, 0);
    for (int x = 0; x < width_; ++x) {
        const Share s = columns_[std::size_t(x)];
        const TPixel p = pixels[x];
        const std::uint64_t c[3] = {p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF};
        const std::uint64_t rest = std::uint64_t(to_.width) - std::uint64_t(s.w0);
        for (int k = 0; k < 3; ++k) {
            rowSums_[std::size_t(s.first) * 3 + std::size_t(k)] += c[k] * std::uint64_t(s.w0);
            if (rest) rowSums_[std::size_t(s.first + 1) * 3 + std::size_t(k)] += c[k] * rest;
        }
    }
    // Then down, by the row's share.
    const Share r = rows_[std::size_t(y)];
    const std::uint64_t rest = std::uint64_t(to_.height) - std::uint64_t(r.w0);
    const std::size_t line = std::size_t(to_.width) * 3;
    for (std::size_t i = 0; i < line; ++i) {
        sums_[std::size_t(r.first) * line + i] += rowSums_[i] * std::uint64_t(r.w0);
        if (rest) sums_[std::size_t(r.first + 1) * line + i] += rowSums_[i] * rest;
    }
}

TBitmap AreaReducer::Result() const
{
    const std::uint64_t area = std::uint64_t(width_) * std::uint64_t(height_);
    std::vector<TPixel> pixels = NewPixels(to_.width, to_.height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = int((sums_[i * 3 + std::size_t(k)] + area / 2) / area);
        pixels[i] = PixelOf(c[0], c[1], c[2]);
    }
    return TBitmap(to_.width, to_.height, std::move(pixels));
}

TBitmap ReducePicture(const TBitmap& picture, int maxWidth, int maxHeight)
{
    if (picture.Empty()) return TBitmap();
    AreaReducer reducer(picture.Width(), picture.Height(), FitInside(picture.Width(), picture.Height(), maxWidth, maxHeight));
    for (int y = 0; y < picture.Height(); ++y) reducer.AddRow(y, picture.ScanLine(y));
    return reducer.Result();
}
