// JPEG pictures made at test time, scanline by scanline, so that no picture of their size is
// ever held in memory.
#pragma once

#include <string>

namespace carousel::test_support {

// A baseline JPEG of `width` x `height`: a warm left half and a cool right half, with soft
// gradients and a fine texture, about 0.8 MB at 8000 x 6000 like a camera's photo.
std::string made_jpeg(int width, int height);

// The first bytes of such a JPEG, as a transfer that broke off after its first rows leaves
// them: whole headers, so that its size reads as `width` x `height`, and a few kilobytes of
// scan. A decoder shows the missing rows grey.
std::string cut_jpeg(int width, int height);

} // namespace carousel::test_support
