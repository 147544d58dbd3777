/*
 * Allocates and frees the slot arrays behind HueCosineCache, aligned by size.
 */
#include "convert/CosineCache.h"

#include <sys/mman.h>

#include <memory>
#include <new>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

std::align_val_t AlignmentFor(std::size_t bytes)
{
    return std::align_val_t{bytes >= HugePage ? HugePage : alignof(std::max_align_t)};
}

}  // namespace

HueCosines* NewCosineSlots(std::size_t count)
{
    const std::size_t bytes = count * sizeof(HueCosines);
    void* room = ::operator new(bytes, AlignmentFor(bytes));
    if (bytes >= HugePage) ::madvise(room, bytes, MADV_HUGEPAGE);
    HueCosines* const slots = static_cast<HueCosines*>(room);
    // Keys then hold +0.0's bits, so every slot is already a correct entry.
    std::uninitialized_fill_n(slots, count, CosinesOf(0.0));
    return slots;
}

// Same byte count, so the alignment matches the allocation's, as aligned delete requires.
void DeleteCosineSlots(HueCosines* slots, std::size_t count)
{
    ::operator delete(slots, AlignmentFor(count * sizeof(HueCosines)));
}
