#pragma once
#include <QImage>

#include <optional>
#include <vector>

#include "explain/ColourPlots.h"
#include "explain/SampleTable.h"
#include "platform/Event.h"

// What the 算式 panel, the 樣本點 table and the 色彩分佈 window share: the
// pinned samples and which one is selected, the sample under the pointer,
// and the samples the disc picks out, shown over the panels.
class ExplainModel {
public:
    static constexpr int MostPins = 16;

    // Pinning a sample already pinned selects it; a 17th is refused.
    enum class Pinned { Added, AlreadyThere, Full };
    Pinned Pin(SamplePoint point);
    void Unpin(int index);
    void UnpinAll();
    const std::vector<SamplePoint>& Pins() const { return pins_; }

    // The selected pin's index, if any.
    std::optional<int> Selected() const { return selected_; }
    void Select(std::optional<int> index);
    // The pins or the selection changed.
    TEvent<> OnPinsChanged;

    // The sample under the pointer, none while it is off the panels.
    void SetPointer(std::optional<SamplePoint> point);
    std::optional<SamplePoint> Pointer() const { return pointer_; }
    TEvent<> OnPointerChanged;

    // The sample whose working is shown: the selected pin, else the last one
    // the pointer was over; none before either.
    std::optional<SamplePoint> Focus() const;

    // A sector of hue and saturation dragged on the disc, or none any more:
    // for whatever selects samples by their colour to take up.
    TEvent<const std::optional<HueSaturationSector>&> OnSectorChosen;

    // The samples the disc picks out, as a veil over the panels that leaves
    // them clear (a null image: none picked out).
    void SetHighlight(QImage veil);
    const QImage& Highlight() const { return veil_; }
    TEvent<> OnHighlightChanged;

private:
    std::vector<SamplePoint> pins_;
    std::optional<int> selected_;
    std::optional<SamplePoint> pointer_, lastPointer_;
    QImage veil_;
};
