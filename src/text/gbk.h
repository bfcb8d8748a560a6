// Conversion between GBK texts and UTF-8, at the edges of the program only: the window's
// strings, the templates written in the source, the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace carousel {

// Returns `utf8` in GBK. A character GBK cannot hold, and a byte that is not valid UTF-8,
// becomes "?", as Windows does; the byte 0 is dropped, since a Text never holds it.
Text to_gbk(std::string_view utf8);

// Returns the address `utf8` in GBK. A character GBK cannot hold is written as its UTF-8
// bytes, percent-encoded, as a browser sends it, so that the address still leads to the same
// resource; a byte that is not valid UTF-8 is percent-encoded alone. So are `"`, `<`, `>` and
// the control characters 0x01 to 0x1F and 0x7F, so that no address can end the HTML attribute
// it is written into. The byte 0 is dropped.
Text to_gbk_address(std::string_view utf8);

// Returns `gbk` in UTF-8. A first byte that starts no GBK character becomes "?", together
// with the byte after it unless that byte is ASCII.
std::string from_gbk(std::string_view gbk);

} // namespace carousel
