// What the generator's steps share among themselves and show to their tests; the window
// uses carousel.h alone.
#pragma once

#include <string_view>

#include "generator/carousel.h"
#include "text/text.h"

namespace carousel::detail {

// The count a generation works with: the whole number the count text stands for when it
// lies within 1e-7 of one from 2 to 6, otherwise the number as read.
double generation_count(const CarouselForm& form);

// The position from which a slot that follows the items of `rows` slide rows is searched
// for; it lies ahead of that slot however short the entered texts are.
constexpr int slot_search_start(int rows)
{
    return 600 + 100 * rows;
}

// The text a number box puts into the module: the box's own text when the whole of it is a
// plain number, ASCII digits with an optional fraction ("500", "2.5"), otherwise the number it
// reads as ("990px", " 500 " and full-width digits give 990, 500 and ASCII digits), so that the
// CSS and the widget configuration stay valid whatever was typed.
Text number_box_text(std::string_view box);

// The same for a box that may also hold a plain number with a minus sign ("-100").
Text signed_number_box_text(std::string_view box);

// True when the arrow overlay goes into the module: on the arrows page, and wherever the
// show-arrows box is ticked.
bool arrows_go_in(const CarouselForm& form);

// The navigation placeholder of the main template, "控制柄式  缩略图式", in GBK.
const Text& navigation_placeholder();

// The main template with the carousel settings and the slide items filled in: the text the
// navigation block receives.
Text fill_main_template(const CarouselForm& form);

// Fills the first `word` of `t`, which the template writes behind a minus sign, with `value`.
// A value with a minus sign of its own takes the template's away with it: "--" would make
// the declaration or configuration around it invalid, and the two signs cancel.
Text fill_behind_minus(std::string_view t, std::string_view word, std::string_view value);

// The arrows block with the show-arrows state decided by the caller instead of the form.
Text insert_arrows_block(const Text& carousel, const CarouselForm& form, bool show_arrows);

} // namespace carousel::detail
