// GBK byte texts and the operations every module builds its values with.
//
// A Text is a std::string of GBK bytes that never holds the byte 0. Lengths and positions
// count bytes; positions are 1-based and a failed search gives -1. A byte of 0x80 or above
// and the byte after it form one two-byte character. Every operation is pure and total: it
// never throws, never reports, and clamps positions and counts that lie out of range.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace carousel {

using Text = std::string;

// Returns the number of bytes of `t`.
int text_length(std::string_view t);

// Returns the texts one behind the other.
template <typename... Texts>
Text join_texts(std::string_view first, Texts&&... rest)
{
    Text joined(first);
    (joined.append(std::string_view(rest)), ...);
    return joined;
}

// Returns -1, 0 or 1 as `a` sorts before, equal to or after `b`, comparing unsigned bytes;
// a text that is a prefix of the other sorts first.
int compare_texts(std::string_view a, std::string_view b);

// Returns the position of the first occurrence of `word` at or after `start` (1 when `start`
// is below 1), stepping over two-byte characters from `start` on, or -1.
int find_text(std::string_view t, std::string_view word, int start);

// Returns `t` with `count` bytes from `position` on replaced by `value`; a position below 1
// acts on the start, one beyond the end appends, and a count below 0 removes nothing.
Text replace_range(std::string_view t, int position, int count, std::string_view value);

// Returns `t` with the first occurrence of `word` replaced by `value`. When `word` is absent
// the failed search's -1 acts on the start: the first bytes of `t`, as many as `word` has,
// give way to `value`.
Text fill_placeholder(std::string_view t, std::string_view word, std::string_view value);

// Returns `t` without blanks (0x20 and the full-width blank A1 A1) at its start and end; a
// lone first byte at the end is dropped.
Text trim_blanks(std::string_view t);

// Returns the address `t` as a browser's address bar takes it: without the blanks, tabs, CR and
// LF copied along at either end. These bytes are ASCII and never the second byte of a GBK or
// UTF-8 character, so `t` may be either.
std::string_view trim_address(std::string_view t);

// Returns the decimal number at the start of `t` after full-width characters are read as
// their ASCII forms, or 0 when there is none. The exponent may be written with e, E, d or D.
double to_number(std::string_view t);

// Returns `v` in plain decimal ("%d").
Text to_text(int v);

// Returns `x` with up to 13 significant digits ("%.13g"), the exponent of the scientific
// form written with at least three digits (1e+015) on every platform.
Text to_text(double x);

// Returns the 32 bits of `v` as upper-case hexadecimal without leading zeros ("%X").
Text to_hex_text(std::uint32_t v);

// Returns `byte` as an address carries it percent-encoded: "%" and two upper-case hex digits.
Text percent_encoded(unsigned char byte);

// Returns `x` without its fraction, toward zero; values beyond the range of an int are
// clamped to it and not-a-number gives 0.
int truncate_to_whole(double x);

} // namespace carousel
