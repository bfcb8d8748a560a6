// Animated GIFs made at test time, since Qt writes no GIF. Every frame covers the whole
// picture, as in an animation that was never optimised, so that a player decodes every pixel of
// every frame; diagonal stripes keep even a large one a small file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace carousel::test_support {

// A GIF of `frames` frames of `width` x `height`, each shown for `delay_cs` hundredths of a
// second, looping for ever. Frame i shows stripes that move with i around a centred block, half
// the picture's width and height, of made_gif_colour(i).
std::string made_gif(int width, int height, int frames, int delay_cs);

// The colours, as 0xRRGGBB row by row, of frame `frame` of a made GIF of `width` x `height`.
std::vector<std::uint32_t> made_gif_pixels(int width, int height, int frame);

// The colour, as 0xRRGGBB, of the block in the middle of frame `frame` (0 to 239): red is the
// frame's number and green 255 minus red, a colour that no other frame and no stripe has.
std::uint32_t made_gif_colour(int frame);

// The number of the frame whose block has the colour `rgb` (0xRRGGBB), or -1 when no frame's
// block has it.
int made_gif_frame(std::uint32_t rgb);

} // namespace carousel::test_support
