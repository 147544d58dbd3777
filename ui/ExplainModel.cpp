/*
 * Holds the pins, the selected pin's index, the pointer's sample, the last sample it was over, and
 * the highlight veil. Each change raises OnPinsChanged, OnPointerChanged or OnHighlightChanged.
 * Select and SetPointer raise nothing when the value is unchanged.
 */
#include "ui/ExplainModel.h"

#include <algorithm>

ExplainModel::Pinned ExplainModel::Pin(SamplePoint point)
{
    const auto at = std::find(pins_.begin(), pins_.end(), point);
    if (at != pins_.end()) {
        // A duplicate is not added again; its index is selected instead, which raises
        // OnPinsChanged only if the selection actually moves.
        Select(static_cast<int>(at - pins_.begin()));
        return Pinned::AlreadyThere;
    }
    if (static_cast<int>(pins_.size()) >= MostPins) return Pinned::Full;
    pins_.push_back(point);
    OnPinsChanged();
    return Pinned::Added;
}

void ExplainModel::Unpin(int index)
{
    if (index < 0 || index >= static_cast<int>(pins_.size())) return;
    // The selection follows its sample: with pins A B C and C selected (2), unpinning 0 leaves C
    // selected at 1; unpinning the selected pin clears the selection.
    pins_.erase(pins_.begin() + index);
    if (selected_ == index)
        selected_.reset();
    else if (selected_ && *selected_ > index)
        --*selected_;
    OnPinsChanged();
}

void ExplainModel::UnpinAll()
{
    pins_.clear();
    selected_.reset();
    OnPinsChanged();
}

void ExplainModel::Select(std::optional<int> index)
{
    // An out-of-range index is treated as no selection rather than rejected.
    if (index && (*index < 0 || *index >= static_cast<int>(pins_.size()))) index.reset();
    if (index == selected_) return;
    selected_ = index;
    OnPinsChanged();
}

void ExplainModel::SetPointer(std::optional<SamplePoint> point)
{
    if (point == pointer_) return;
    pointer_ = point;
    // lastPointer_ survives the pointer leaving the panels (point is none), so Focus still has a
    // sample to show.
    if (point) lastPointer_ = point;
    OnPointerChanged();
}

std::optional<SamplePoint> ExplainModel::Focus() const
{
    if (selected_) return pins_[std::size_t(*selected_)];
    return lastPointer_;
}

void ExplainModel::SetHighlight(QImage veil)
{
    // Only null-to-null is skipped; any non-null veil raises OnHighlightChanged even if it equals
    // the current one.
    if (veil.isNull() && veil_.isNull()) return;
    veil_ = std::move(veil);
    OnHighlightChanged();
}
