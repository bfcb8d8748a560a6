// Helpers that the generator's tests share: GBK words written in UTF-8, lines, tag balance
// and a form filled the way a shop owner fills the window.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "generator/carousel.h"
#include "support/case_names.h"
#include "text/text.h"

namespace carousel::generator_test {

// `utf8` in GBK, so that tests can name placeholder words and values readably.
Text gbk(std::string_view utf8);

// The lines of `t` without their endings, split at LF; a CR run in front of the LF belongs
// to the ending and is dropped.
std::vector<Text> lines_of(const Text& t);

// The endings of the lines of `t` in order: "\r\n", "\r\r\n" or "" for a last line without.
std::vector<Text> endings_of(const Text& t);

// The positions of every occurrence of `word` in `t`, as find_text sees them from byte 1.
std::vector<int> positions_of(const Text& t, const Text& word);

// True when every "<div" tag of `t` is closed by a later "</div>" and no "</div>" closes
// more than was opened.
bool divs_balance(const Text& t);

// A form as the window gives it after a shop owner filled `slides` rows: addresses of some
// sixty bytes, a 1920 x 500 slide on the basic shop edition.
CarouselForm filled_form(int slides);

// The same form with every address, link and size box left empty.
CarouselForm empty_form(int slides);

// Runs a navigation block on the carousel text as the generator hands it over and returns
// what took the navigation placeholder's place, checking that nothing else of the text
// changed.
Text inserted_navigation_block(const CarouselForm& form,
                               Text (*insert_block)(const Text&, const CarouselForm&));

} // namespace carousel::generator_test
