#include "text/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace carousel {
namespace {

// Length of the UTF-8 character that starts at `s[i]`, or 1 when the bytes there are not
// a well-formed character, so that a bad byte is replaced on its own.
std::size_t utf8_character_length(std::string_view s, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t length = 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    if (i + length > s.size()) {
        return 1;
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

// A bad first byte takes the byte after it along, unless that byte is ASCII: a stray first
// byte in front of a blank or a letter must not swallow it.
std::size_t gbk_character_length(std::string_view s, std::size_t i)
{
    const bool pair = static_cast<unsigned char>(s[i]) >= 0x80 && i + 1 < s.size() &&
                      static_cast<unsigned char>(s[i + 1]) >= 0x80;
    return pair ? 2 : 1;
}

// glibc's iconv stops at the first character it cannot convert; this goes on past it with
// what `substitute` writes in its place, so a conversion never loses the rest of a text.
// `substitute` appends that to `out` and returns how many bytes of `in` it stands for.
template <typename Substitute>
std::string convert(const char* to, const char* from, std::string_view in, Substitute substitute)
{
    std::string out;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return out;
    }
    out.reserve(in.size() * 2);
    std::size_t at = 0;
    char buffer[4096];
    while (at < in.size()) {
        // iconv's interface takes a non-const input pointer but never writes through it.
        char* src = const_cast<char*>(in.data() + at);
        std::size_t src_left = in.size() - at;
        char* dst = buffer;
        std::size_t dst_left = sizeof buffer;
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        const int error = errno;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        at = in.size() - src_left;
        if (rc != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (error == E2BIG) {
            continue;
        }
        at += substitute(in, at, out);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return out;
}

// Stands a "?" in for the character, as Windows does.
template <std::size_t (*character_length)(std::string_view, std::size_t)>
std::size_t question_mark(std::string_view in, std::size_t at, std::string& out)
{
    out.push_back('?');
    return character_length(in, at);
}

// Writes the character's UTF-8 bytes percent-encoded, as a browser sends them.
std::size_t percent_encoded_utf8(std::string_view in, std::size_t at, std::string& out)
{
    const std::size_t length = utf8_character_length(in, at);
    for (const char c : in.substr(at, length)) {
        out += percent_encoded(static_cast<unsigned char>(c));
    }
    return length;
}

// Bytes that could end the attribute an address stands in or open a tag, and control
// characters, which no address holds as they are; a browser sends them percent-encoded too.
bool escaped_in_addresses(unsigned char byte)
{
    return byte == '"' || byte == '<' || byte == '>' || (byte >= 0x01 && byte <= 0x1F) ||
           byte == 0x7F;
}

} // namespace

Text to_gbk(std::string_view utf8)
{
    Text gbk = convert("GBK", "UTF-8", utf8, question_mark<utf8_character_length>);
    std::erase(gbk, '\0');
    return gbk;
}

Text to_gbk_address(std::string_view utf8)
{
    // These are ASCII and so never part of a longer UTF-8 character: they are taken out before
    // the conversion, which then passes their encoding through as it stands.
    std::string escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (escaped_in_addresses(byte)) {
            escaped += percent_encoded(byte);
        } else {
            escaped += c;
        }
    }
    Text gbk = convert("GBK", "UTF-8", escaped, percent_encoded_utf8);
    std::erase(gbk, '\0');
    return gbk;
}

std::string from_gbk(std::string_view gbk)
{
    return convert("UTF-8", "GBK", gbk, question_mark<gbk_character_length>);
}

} // namespace carousel
