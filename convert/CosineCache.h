#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "convert/HueCosines.h"

// Room for `count` slots, each holding the cosines of the hue +0.0. From 2 MiB
// up the room starts on a 2 MiB boundary and is advised into huge pages, so
// that the first fill takes a few page faults instead of thousands (where the
// kernel grants them). Throws std::bad_alloc when the memory cannot be had.
HueCosines* NewCosineSlots(std::size_t count);
void DeleteCosineSlots(HueCosines* slots, std::size_t count);

// A direct-mapped cache of CosinesOf keyed by the hue's bits, so that equal
// hues, which pictures are full of, pay for their cosines once. Exact for any
// hue, NaN and infinities included: a slot is used only when its key matches.
// 2^SlotBits slots; for one thread at a time.
template <int SlotBits>
class HueCosineCache {
public:
    static constexpr std::size_t Slots = std::size_t{1} << SlotBits;

    HueCosineCache() : slots_(NewCosineSlots(Slots)) {}
    ~HueCosineCache() { DeleteCosineSlots(slots_, Slots); }
    HueCosineCache(const HueCosineCache&) = delete;
    HueCosineCache& operator=(const HueCosineCache&) = delete;

    // The cosines of hues[0], ..., hues[n - 1] into cosAngle and cosRest, so
    // that the loop using them then has no calls or look-ups in the way of
    // the compiler's vector instructions.
    void Cosines(const double* hues, int n, double* cosAngle, double* cosRest)
    {
        // A copy the calls to CosinesOf cannot be assumed to change: the
        // pointer stays in a register instead of being read for every hue.
        HueCosines* const slots = slots_;
        for (int k = 0; k < n; ++k) {
            const HueCosines& c = Of(slots, hues[k]);
            cosAngle[k] = c.cosAngle;
            cosRest[k] = c.cosRest;
        }
    }

private:
    static const HueCosines& Of(HueCosines* slots, double hue)
    {
        const std::uint64_t key = std::bit_cast<std::uint64_t>(hue);
        // Fibonacci hashing: the top bits of the product mix all bits of the hue.
        HueCosines& slot = slots[(key * 0x9E3779B97F4A7C15u) >> (64 - SlotBits)];
        if (slot.key != key) [[unlikely]]
            slot = CosinesOf(hue);
        return slot;
    }

    HueCosines* const slots_;
};
