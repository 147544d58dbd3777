#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "edit/ColourRange.h"
#include "whole/GrayPng.h"
#include "whole/PlaneFiles.h"

// What a selection by colour takes of a whole picture, band by band as
// ConvertWhole hands them over: the pixels counted, and, when a file is
// named, the mask written as it goes (white selected, black not; an 8-bit
// gray PNG of the picture's size), so that no more than a row of it is held.
class SelectionBands final : public PlaneFiles {
public:
    // `maskPath` empty: no mask.
    SelectionBands(const ColourRange& range, int width, int height, const std::string& maskPath);

    bool SinglePrecision() const override { return false; }
    void Write(const PlaneBand& band) override;
    void Commit() override;

    std::uint64_t Selected() const { return selected_; }

private:
    ColourRange range_;
    std::uint64_t selected_ = 0;
    std::unique_ptr<GrayPng> mask_;
    std::vector<std::uint8_t> row_;
};
