#pragma once
#include <cstddef>

// What one picture may cost at most, each on its own: the bytes of its file,
// the decoder's working memory, and the decoded picture. A file or a header
// may claim anything; past this it is refused before the memory is taken.
inline constexpr std::size_t PictureBytesLimit = std::size_t{512} << 20;  // 512 MiB
