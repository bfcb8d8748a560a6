// The three blocks that take their slots in the carousel text: handle strips, thumbnail
// strips and the arrow overlay. Each takes the text and gives it back with its slot filled.
#pragma once

#include <cstdint>

#include "generator/carousel.h"
#include "text/text.h"

namespace carousel {

// Puts the two handle strips in place of the navigation placeholder.
Text insert_handles_block(const Text& carousel, const CarouselForm& form);

// Puts the two thumbnail strips in place of the navigation placeholder.
Text insert_thumbnail_block(const Text& carousel, const CarouselForm& form);

// Puts the arrow overlay in place of the arrows placeholder when `form.show_arrows` is
// ticked, closing at the end of the text the div the overlay leaves open; removes the
// placeholder otherwise.
Text insert_arrows_block(const Text& carousel, const CarouselForm& form);

// Returns "#RRGGBB" for a colour laid out as 0x00BBGGRR.
Text colour_text(std::uint32_t colour);

} // namespace carousel
