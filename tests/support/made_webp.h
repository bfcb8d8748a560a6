// WebP pictures made at test time by libwebp's own encoders, in each form a WebP file takes.
// They show the pictures of made_gif: grey stripes around a block of made_gif_colour(frame).
#pragma once

#include <string>

namespace carousel::test_support {

// The forms of a still WebP file, told by its first chunk.
enum class WebpForm {
    kLossy,    // "VP8 ": the simple form
    kLossless, // "VP8L"
    kExtended, // "VP8X", then an alpha channel and the lossy picture: its top row is transparent
    // "VP8X" marked as an animation, holding a single frame of the lossless picture: what a
    // reader counts as one picture, while libwebp's decoder of stills refuses it
    kOneFrameAnimation,
};

// A still WebP of `width` x `height` in `form`, showing frame 0 of made_gif(width, height, ...).
// Empty when libwebp refuses the size.
std::string made_webp(int width, int height, WebpForm form);

// An animated WebP, lossless so that every colour stays exact: frame i shows frame i of
// made_gif(width, height, ...) for `delay_ms` milliseconds, looping for ever. Empty when
// libwebp refuses it.
std::string made_animated_webp(int width, int height, int frames, int delay_ms);

// The name of the first chunk after the RIFF header ("VP8 ", "VP8L" or "VP8X"), or an empty
// string when `webp` is too short to have one.
std::string webp_first_chunk(const std::string& webp);

} // namespace carousel::test_support
