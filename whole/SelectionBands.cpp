/*
 * Counts the samples of each band that fall within the colour range. When a mask path is given, it
 * also writes one PNG row per picture row through GrayPng, with 255 for selected samples and 0 for
 * the rest.
 */
#include "whole/SelectionBands.h"

SelectionBands::SelectionBands(const ColourRange& range, int width, int height, const std::string& maskPath)
    : range_(range)
{
    // With an empty path there is no mask and row_ stays empty, so Write only counts and Commit
    // does nothing.
    if (maskPath.empty()) return;
    mask_ = std::make_unique<GrayPng>(maskPath, width, height);
    row_.resize(std::size_t(width));
}

void SelectionBands::Write(const PlaneBand& band)
{
    const std::size_t width = std::size_t(band.width);
    if (!mask_) {
        // A band's planes are one run of pixels: counted at once.
        selected_ += CountSelected(range_, band.h, band.s, band.i, width * std::size_t(band.rows));
        return;
    }
    for (int y = 0; y < band.rows; ++y) {
        const std::size_t at = std::size_t(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const bool in = InRange(range_, band.h[at + x], band.s[at + x], band.i[at + x]);
            row_[x] = in ? 255 : 0;
            // The bool adds 1 for a selected sample and 0 otherwise, so the count matches the
            // mask's 255s.
            selected_ += in;
        }
        mask_->Row(row_.data());
    }
}

void SelectionBands::Commit()
{
    if (mask_) mask_->Commit();
}
