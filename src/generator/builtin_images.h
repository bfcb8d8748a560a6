// The program's own pictures that the generated module shows, as data: addresses, so that a
// module works without uploading anything.
#pragma once

#include "text/text.h"

namespace carousel {

// HANDLE_SPRITE_1 .. HANDLE_SPRITE_6: `style` from 1 to 6, clamped into that range.
const Text& handle_sprite(int style);
const Text& default_left_arrow();  // DEFAULT_LEFT_ARROW
const Text& default_right_arrow(); // DEFAULT_RIGHT_ARROW

} // namespace carousel
