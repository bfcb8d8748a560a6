/*
 * Implements the byte-text operations: searching, replacing and trimming texts in which a byte of
 * 0x80 or above opens a two-byte character, and turning texts into numbers and back. The helpers
 * in the unnamed namespace read bytes as unsigned, map full-width forms to ASCII before parsing,
 * and tell an overflowing number from an underflowing one. find_text feeds fill_placeholder
 * through replace_range. to_number rebuilds the digits it finds as a plain decimal string for
 * std::from_chars, and falls back on leading_power_of_ten when that reports out of range. No
 * function keeps state between calls.
 */
#include "text/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace carousel {
namespace {

// Any byte at or above this value opens a two-byte character; bytes below it stand alone.
constexpr unsigned char kFirstOfPair = 0x80;

unsigned char byte_at(std::string_view t, std::size_t i)
{
    // The cast keeps bytes of 0x80 and up positive where char is signed, so comparisons with
    // values such as 0xA1 hold.
    return static_cast<unsigned char>(t[i]);
}

bool is_full_width_blank(std::string_view t, std::size_t i)
{
    // The bound is checked first, so a lone 0xA1 at the very end is never read past.
    return i + 1 < t.size() && byte_at(t, i) == 0xA1 && byte_at(t, i + 1) == 0xA1;
}

// Full-width forms read as their ASCII forms, so that a number typed with the input
// method's full-width digits counts like one typed in half-width.
std::string half_width_copy(std::string_view t)
{
    std::string copy;
    copy.reserve(t.size());
    for (std::size_t i = 0; i < t.size();) {
        const unsigned char b = byte_at(t, i);
        if (b < kFirstOfPair) {
            copy.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        if (i + 1 == t.size()) {
            break; // a lone first byte at the end is dropped
        }
        const unsigned char c = byte_at(t, i + 1);
        // Clearing the top bit of the second byte gives the ASCII byte: A3 B1 becomes 0x31, the
        // digit '1'.
        if (b == 0xA3 && c >= 0xA1 && c <= 0xFE) {
            copy.push_back(static_cast<char>(c & 0x7F));
        } else if (b == 0xA1 && c == 0xA1) {
            copy.push_back(' ');
        } else if (b == 0xA1 && c == 0xAB) {
            copy.push_back('~');
        } else if (b == 0xA1 && (c == 0xEE || c == 0xEF)) {
            copy.push_back('*');
        } else {
            // Any other pair is copied as it stands, so neither of its bytes can be taken for a
            // digit, sign or point.
            copy.push_back(static_cast<char>(b));
            copy.push_back(static_cast<char>(c));
        }
        i += 2;
    }
    return copy;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skip_digits(std::string_view s, std::size_t i)
{
    while (i < s.size() && is_digit(s[i])) {
        ++i;
    }
    return i;
}

// The power of ten of the first significant digit of `whole`.`fraction` times ten to the
// `exponent`: above 0 for a number too large for a real, below for one too small. The digits
// must not all be zero.
std::int64_t leading_power_of_ten(std::string_view whole, std::string_view fraction,
                                  std::string_view exponent)
{
    // Anything beyond a few thousand is out of range either way; stopping there keeps the sum
    // below from overflowing.
    constexpr std::int64_t kFarOut = 1'000'000'000;
    std::int64_t power = 0;
    // The sign is only noted here; the loop below skips it because it reads digits alone.
    const bool negative = !exponent.empty() && exponent.front() == '-';
    for (const char c : exponent) {
        if (is_digit(c)) {
            power = std::min(power * 10 + (c - '0'), kFarOut);
        }
    }
    if (negative) {
        power = -power;
    }
    const auto first = whole.find_first_not_of('0');
    if (first != std::string_view::npos) {
        // Example: whole "123" with exponent "2" gives 2 + 3 - 1 = 4, as 123e2 is 1.23e4.
        return power + static_cast<std::int64_t>(whole.size() - first) - 1;
    }
    const auto first_in_fraction = fraction.find_first_not_of('0');
    // Example: whole "0", fraction "005", no exponent gives 0 - 2 - 1 = -3, as 0.005 is 5e-3.
    return power - static_cast<std::int64_t>(first_in_fraction) - 1;
}

} // namespace

int text_length(std::string_view t)
{
    // Texts longer than INT_MAX report INT_MAX rather than a wrapped negative length.
    return static_cast<int>(std::min<std::size_t>(t.size(), std::numeric_limits<int>::max()));
}

int compare_texts(std::string_view a, std::string_view b)
{
    // char_traits<char> compares as unsigned char, which is the order wanted here.
    const int c = a.compare(b);
    // The sign of compare is reduced to exactly -1, 0 or 1.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int find_text(std::string_view t, std::string_view word, int start)
{
    // The arithmetic is 64-bit, so length - p + 1 and p += 2 cannot overflow for a text of INT_MAX
    // bytes.
    const std::int64_t length = text_length(t);
    const std::int64_t m = text_length(word);
    std::int64_t p = std::max(start, 1);
    if (p > length) {
        return -1;
    }
    // The loop runs while at least m bytes remain from p. An empty word matches at the first
    // position tried.
    while (length - p + 1 >= m) {
        const auto at = static_cast<std::size_t>(p - 1);
        if ((word.empty() || t[at] == word.front()) && t.compare(at, word.size(), word) == 0) {
            return static_cast<int>(p);
        }
        // A first byte of a pair skips its second byte too, so a match never starts inside a
        // character. Example: in "A", B0 A1, "B", a search for "B" tries 1, then 2, then 4, and
        // returns 4.
        if (byte_at(t, at) >= kFirstOfPair) {
            if (p == length) {
                return -1;
            }
            p += 2;
        } else {
            p += 1;
        }
    }
    return -1;
}

Text replace_range(std::string_view t, int position, int count, std::string_view value)
{
    const std::int64_t length = text_length(t);
    // A position of 0 or below keeps nothing in front; a position of length + 1 keeps everything,
    // so `value` is appended.
    const std::int64_t kept = std::clamp<std::int64_t>(std::int64_t{position} - 1, 0, length);
    // Example: "abcdef" at position 5 with count 10 gives kept 4 and removed 2, so the result is
    // "abcd" followed by `value`.
    const std::int64_t removed = std::clamp<std::int64_t>(count, 0, length - kept);
    Text result;
    result.reserve(t.size() + value.size());
    result.append(t.substr(0, static_cast<std::size_t>(kept)));
    result.append(value);
    result.append(t.substr(static_cast<std::size_t>(kept + removed)));
    return result;
}

Text fill_placeholder(std::string_view t, std::string_view word, std::string_view value)
{
    return replace_range(t, find_text(t, word, 1), text_length(word), value);
}

Text trim_blanks(std::string_view t)
{
    std::size_t i = 0;
    while (i < t.size()) {
        if (byte_at(t, i) == ' ') {
            i += 1;
        } else if (is_full_width_blank(t, i)) {
            i += 2;
        } else {
            break;
        }
    }
    const std::size_t start = i;
    // `end` moves only past non-blank characters, so trailing blanks fall outside it. Example: "ab
    // " gives start 0 and end 2.
    std::size_t end = i;
    while (i < t.size()) {
        const unsigned char b = byte_at(t, i);
        if (b >= kFirstOfPair) {
            if (i + 1 == t.size()) {
                // A lone first byte ends the text; the blanks in front of it stay.
                return Text(t.substr(start, i - start));
            }
            const bool blank = is_full_width_blank(t, i);
            // The whole pair is stepped over, so a pair whose second byte is 0x20 is never taken
            // for a blank.
            i += 2;
            if (!blank) {
                end = i;
            }
        } else {
            i += 1;
            if (b != ' ') {
                end = i;
            }
        }
    }
    return Text(t.substr(start, end - start));
}

std::string_view trim_address(std::string_view t)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = t.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        // An empty or all-blank address gives an empty view.
        return {};
    }
    return t.substr(first, t.find_last_not_of(kBlanks) - first + 1);
}

double to_number(std::string_view t)
{
    const std::string s = half_width_copy(t);
    std::size_t i = 0;
    // This skips the blank and '\t' through '\r' (tab, LF, VT, FF, CR).
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    const std::size_t whole_start = i;
    i = skip_digits(s, i);
    const std::string_view whole(s.data() + whole_start, i - whole_start);
    std::string_view fraction;
    if (i < s.size() && s[i] == '.') {
        const std::size_t fraction_start = i + 1;
        i = skip_digits(s, fraction_start);
        fraction = std::string_view(s.data() + fraction_start, i - fraction_start);
    }
    // A lone sign or point, or text that starts with a letter, holds no number and gives 0.
    if (whole.empty() && fraction.empty()) {
        return 0.0;
    }
    // The exponent as written from its sign on, without the letter; empty when there is none.
    std::string_view exponent;
    // 'd' and 'D' are accepted here and rewritten as 'e' below, because from_chars knows only 'e'
    // and 'E'.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        const std::size_t digits_end = skip_digits(s, j);
        // A letter without digits, as in "12e" or "12e+", is not an exponent, and the number reads
        // as 12.
        if (digits_end > j) {
            exponent = std::string_view(s.data() + i + 1, digits_end - i - 1);
        }
    }
    // ".5" becomes "0.5", so from_chars always sees a leading digit. The sign was consumed earlier
    // and is applied at the end.
    std::string number = whole.empty() ? std::string("0") : std::string(whole);
    if (!fraction.empty()) {
        number += '.';
        number += fraction;
    }
    if (!exponent.empty()) {
        number += 'e';
        number += exponent;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value,
                                              std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow; the digits tell which.
        value = leading_power_of_ten(whole, fraction, exponent) > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    (void)end;
    // Negating last keeps "-0" as -0.0 and an overflowing negative number as minus infinity.
    return negative ? -value : value;
}

Text to_text(int v)
{
    // Sixteen bytes hold the at most eleven characters of any int.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return Text(buffer, result.ptr);
}

Text to_text(double x)
{
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 13);
    Text text(buffer, result.ptr);
    // The values end up in HTML that was always written with three exponent digits.
    const auto e = text.find('e');
    if (e != Text::npos) {
        // to_chars writes a sign after 'e'. Example: "1e+15" has e at 1 and size 5, so there are 2
        // digits, and one '0' is inserted to give "1e+015".
        const std::size_t digits = text.size() - (e + 2);
        if (digits < 3) {
            text.insert(e + 2, 3 - digits, '0');
        }
    }
    return text;
}

Text percent_encoded(unsigned char byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The high nibble comes first: 0x2F gives "%2F".
    return {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
}

Text to_hex_text(std::uint32_t v)
{
    char buffer[16];
    // to_chars writes lower-case hex digits; the transform raises 'a' to 'f' by 32 to their
    // upper-case forms. Zero gives "0".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, 16);
    Text text(buffer, result.ptr);
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 32) : c; });
    return text;
}

int truncate_to_whole(double x)
{
    // NaN is handled first, because it fails both comparisons below and would otherwise reach the
    // cast.
    if (std::isnan(x)) {
        return 0;
    }
    const double whole = std::trunc(x);
    // Both limits are exactly representable as doubles, so the comparisons are exact, and
    // infinities fall into these branches.
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(whole);
}

} // namespace carousel
