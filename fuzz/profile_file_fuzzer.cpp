// Feeds arbitrary file contents, names and values to the profile-file layer and checks what
// must hold whatever the bytes: a read stays within its limit, a write touches one line, a
// value written under well-formed names reads back, and no other entry changes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "settings/profile_file.h"

namespace {

using carousel::kProfileValueLimit;
using carousel::profile_value;
using carousel::profile_with_value;

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

// The character rule of the file: a byte from 0x81 to 0xFE and a byte that can end a GBK
// character form one character.
std::size_t character_length(std::string_view s, std::size_t i)
{
    if (i + 1 >= s.size()) {
        return 1;
    }
    const auto first = static_cast<unsigned char>(s[i]);
    const auto second = static_cast<unsigned char>(s[i + 1]);
    const bool pair = first >= 0x81 && first <= 0xFE &&
                      ((second >= 0x40 && second <= 0x7E) || (second >= 0x80 && second <= 0xFE));
    return pair ? 2 : 1;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\v';
}

bool is_line_break(char c)
{
    return c == '\r' || c == '\n';
}

std::string trim_blanks(std::string s)
{
    while (!s.empty() && is_blank(s.front())) {
        s.erase(0, 1);
    }
    while (!s.empty() && is_blank(s.back())) {
        s.pop_back();
    }
    return s;
}

// Changes the one-byte characters of `s` for which `bad` holds to "_".
template <typename Bad>
std::string replace_characters(std::string s, Bad bad)
{
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t length = character_length(s, i);
        if (length == 1 && bad(s[i])) {
            s[i] = '_';
        }
        i += length;
    }
    return s;
}

// A lone first byte at the end of a section name would pair with the "]" written after it.
std::string without_lone_first_byte_at_end(std::string s)
{
    for (;;) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < s.size(); i += character_length(s, i)) {
            last = i;
        }
        const auto b = s.empty() ? 0 : static_cast<unsigned char>(s.back());
        if (s.empty() || last != s.size() - 1 || b < 0x81 || b > 0xFE) {
            return s;
        }
        s.pop_back();
    }
}

std::string well_formed_section(std::string s)
{
    s = replace_characters(s, [](char c) { return is_line_break(c) || c == ']' || c == '\0'; });
    for (std::string last; last != s;) {
        last = s;
        s = without_lone_first_byte_at_end(trim_blanks(s));
    }
    return s;
}

std::string well_formed_key(std::string s)
{
    s = trim_blanks(
        replace_characters(s, [](char c) { return is_line_break(c) || c == '=' || c == '\0'; }));
    if (!s.empty() && (s.front() == ';' || s.front() == '[')) {
        s.front() = '_';
    }
    return s;
}

// A value that a read gives back unchanged: one line, no edge blanks, no enclosing quotes.
std::string plain_value(std::string s)
{
    s = replace_characters(s, [](char c) { return is_line_break(c) || c == '\0'; });
    for (;;) {
        s = trim_blanks(s);
        if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
            s.pop_back();
            continue;
        }
        return s;
    }
}

// The name with the case of its one-byte ASCII letters folded, as lookups compare names.
std::string folded(std::string_view s)
{
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t length = character_length(out, i);
        if (length == 1 && out[i] >= 'A' && out[i] <= 'Z') {
            out[i] = static_cast<char>(out[i] - 'A' + 'a');
        }
        i += length;
    }
    return out;
}

std::string upper_cased(std::string_view s)
{
    std::string out(s);
    for (std::size_t i = 0; i < out.size();) {
        const std::size_t length = character_length(out, i);
        if (length == 1 && out[i] >= 'a' && out[i] <= 'z') {
            out[i] = static_cast<char>(out[i] - 'a' + 'A');
        }
        i += length;
    }
    return out;
}

std::string_view trim_spaces(std::string_view s)
{
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

std::size_t line_breaks(std::string_view s)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n'))) {
            ++count;
        }
    }
    return count;
}

// A write replaces at most one whole line of the file (or inserts lines): what it removed
// between the bytes kept in front and behind holds at most one line break.
void check_one_line_touched(std::string_view before, std::string_view after)
{
    std::size_t front = 0;
    while (front < before.size() && front < after.size() && before[front] == after[front]) {
        ++front;
    }
    std::size_t back = 0;
    while (back < before.size() - front && back < after.size() - front &&
           before[before.size() - 1 - back] == after[after.size() - 1 - back]) {
        ++back;
    }
    check(line_breaks(before.substr(front, before.size() - front - back)) <= 1);
}

void check_read(std::string_view content, std::string_view section, std::string_view key)
{
    const std::string value = profile_value(content, section, key);
    check(value.size() <= static_cast<std::size_t>(kProfileValueLimit));
    check(value.find('\0') == std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string raw_section = input.ConsumeRandomLengthString(24);
    const std::string raw_key = input.ConsumeRandomLengthString(24);
    std::string raw_value = input.ConsumeRandomLengthString(64);
    const std::string other_section = input.ConsumeRandomLengthString(24);
    const std::string other_key = input.ConsumeRandomLengthString(24);
    const bool long_value = input.ConsumeBool();
    const std::string content = input.ConsumeRemainingBytesAsString();

    // Whatever the names and the value.
    check_read(content, raw_section, raw_key);
    check_read(content, other_section, other_key);
    const std::string raw_written = profile_with_value(content, raw_section, raw_key, raw_value);
    check_one_line_touched(content, raw_written);
    check_read(raw_written, raw_section, raw_key);

    // Under well-formed names a written value reads back, under any letter case of the names,
    // and writing it again changes nothing.
    const std::string section = well_formed_section(raw_section);
    const std::string key = well_formed_key(raw_key);
    if (long_value && !raw_value.empty()) {
        while (raw_value.size() <= static_cast<std::size_t>(kProfileValueLimit)) {
            raw_value += raw_value;
        }
    }
    const std::string value = plain_value(raw_value);
    const std::string written = profile_with_value(content, section, key, value);
    check_one_line_touched(content, written);

    const std::string read_back = profile_value(written, section, key);
    if (value.size() <= static_cast<std::size_t>(kProfileValueLimit)) {
        check(read_back == value);
    } else {
        // Cut to the limit, or one byte short of it where a character stands across it.
        check(value.compare(0, read_back.size(), read_back) == 0);
        check(read_back.size() + 1 >= static_cast<std::size_t>(kProfileValueLimit));
    }
    check(profile_value(written, upper_cased(section), upper_cased(key)) == read_back);
    check(profile_with_value(written, section, key, value) == written);

    // Every other entry reads as before.
    const bool same_entry = folded(trim_spaces(other_section)) == folded(section) &&
                            folded(trim_spaces(other_key)) == folded(key);
    if (!same_entry) {
        check(profile_value(written, other_section, other_key) ==
              profile_value(content, other_section, other_key));
    }
    return 0;
}
