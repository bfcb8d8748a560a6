/*
 * Checks the conversions between UTF-8 and code page 936 (GBK). to_gbk and from_gbk put a question
 * mark where they cannot convert and go on, and to_gbk_address percent-encodes instead.
 * from_gbk(to_gbk(x)) must give back any x that GBK holds. Each table of cases runs through one
 * parameterised test, and two long texts check that conversion goes on through substitutions
 * placed deep inside thousands of bytes.
 */
#include "text/gbk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "support/case_names.h"

namespace carousel {
namespace {

constexpr std::string_view kStudioUtf8 = "云织画坊";
// The GBK bytes of kStudioUtf8; the cases build their inputs and expectations from this pair.
constexpr std::string_view kStudioGbk = "\xD4\xC6\xD6\xAF\xBB\xAD\xB7\xBB";
constexpr std::string_view kEmoji = "\xF0\x9F\x98\x80"; // U+1F600, outside GBK

// Joins `times` copies of piece; a count of 0 or less gives the empty string.
std::string repeated(std::string_view piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out.append(piece);
    }
    return out;
}

struct EncodeCase {
    std::string name;
    std::string utf8;
    // The expected output; ToGbkAddress reads it as the expected address.
    std::string gbk;
};

class ToGbk : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ToGbk, GivesTheCodePage936BytesAndAQuestionMarkForWhatItCannotHold)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(to_gbk(c.utf8), c.gbk);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ToGbk,
    ::testing::Values(
        EncodeCase{"empty", "", ""},
        EncodeCase{"ASCII and control characters unchanged", "<div>\r\r\n\ta b</div>",
                   "<div>\r\r\n\ta b</div>"},
        EncodeCase{"Chinese", std::string(kStudioUtf8), std::string(kStudioGbk)},
        EncodeCase{"em dash", "\xE2\x80\x94", "\xA1\xAA"},
        EncodeCase{"full width comma", "，", "\xA3\xAC"}, EncodeCase{"middle dot", "·", "\xA1\xA4"},
        EncodeCase{"full width blank", "\xE3\x80\x80", "\xA1\xA1"},
        EncodeCase{"full width digits", "１９２０", "\xA3\xB1\xA3\xB9\xA3\xB2\xA3\xB0"},
        EncodeCase{"placeholder word", "图片单元", "\xCD\xBC\xC6\xAC\xB5\xA5\xD4\xAA"},
        EncodeCase{"notice title", "温馨提示 :", "\xCE\xC2\xDC\xB0\xCC\xE1\xCA\xBE :"}),
    CaseName{});

// Each character GBK lacks gives one '?', a whole four-byte emoji included, while each invalid
// byte gives its own; NUL is dropped, not replaced. A cut character gives up only its first byte:
// in "a\xC3(b" the C3 wants a continuation byte, '(' is none, so '(' stays as itself, and an
// invalid byte in front of Chinese leaves the characters behind it whole.
INSTANTIATE_TEST_SUITE_P(
    Substitutions, ToGbk,
    ::testing::Values(
        EncodeCase{"emoji alone", std::string(kEmoji), "?"},
        EncodeCase{"emoji between Chinese",
                   std::string(kStudioUtf8) + std::string(kEmoji) + std::string(kStudioUtf8),
                   std::string(kStudioGbk) + "?" + std::string(kStudioGbk)},
        EncodeCase{"two emoji", "a" + std::string(kEmoji) + std::string(kEmoji) + "b", "a??b"},
        EncodeCase{"character outside GBK in two bytes", "a\xD4\xB1z", "a?z"}, // Armenian Ա
        EncodeCase{"invalid byte",
                   "a\xFF"
                   "b",
                   "a?b"},
        EncodeCase{"lone continuation byte",
                   "a\x80"
                   "b",
                   "a?b"},
        EncodeCase{"cut character keeps the byte behind it", "a\xC3(b", "a?(b"},
        EncodeCase{"cut character at the end", "a\xC3", "a?"},
        EncodeCase{"invalid byte before Chinese", "\xFE" + std::string(kStudioUtf8),
                   "?" + std::string(kStudioGbk)},
        EncodeCase{"NUL dropped", std::string("a\0b", 3), "ab"},
        EncodeCase{"NUL behind Chinese dropped", std::string(kStudioUtf8) + std::string(1, '\0'),
                   std::string(kStudioGbk)}),
    CaseName{});

// An address keeps every character GBK holds as GBK, as every other text does; what GBK
// cannot hold is sent the way a browser sends it, so the address leads to the same resource.
class ToGbkAddress : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(ToGbkAddress, PercentEncodesTheUtf8OfWhatGbkCannotHold)
{
    const EncodeCase& c = GetParam();
    EXPECT_EQ(to_gbk_address(c.utf8), c.gbk);
}

// Characters GBK lacks become their UTF-8 bytes in upper-case percent form, and an invalid byte is
// encoded alone. A "%20" already typed stays as it is rather than becoming "%2520". The quotation
// mark, < and >, and control bytes such as 0x01, the tab, 0x1F and 0x7F are percent-encoded too,
// even right behind a cut character, as "a\xC3\"" gives "a%C3%22".
INSTANTIATE_TEST_SUITE_P(
    Addresses, ToGbkAddress,
    ::testing::Values(
        EncodeCase{"ASCII address unchanged", "https://a.example/x.jpg?q=1&r=%20#top",
                   "https://a.example/x.jpg?q=1&r=%20#top"},
        EncodeCase{"Chinese kept as GBK", "http://a/" + std::string(kStudioUtf8) + ".jpg",
                   "http://a/" + std::string(kStudioGbk) + ".jpg"},
        EncodeCase{"Korean path", "http://a/\xED\x95\x9C\xEA\xB5\xAD.jpg", // 한국
                   "http://a/%ED%95%9C%EA%B5%AD.jpg"},
        EncodeCase{"emoji in a query", "https://shop/item?tag=" + std::string(kEmoji),
                   "https://shop/item?tag=%F0%9F%98%80"},
        EncodeCase{"trade mark sign", "https://shop/a\xE2\x84\xA2", "https://shop/a%E2%84%A2"},
        EncodeCase{"Chinese around an emoji",
                   std::string(kStudioUtf8) + std::string(kEmoji) + std::string(kStudioUtf8),
                   std::string(kStudioGbk) + "%F0%9F%98%80" + std::string(kStudioGbk)},
        EncodeCase{"invalid byte encoded alone",
                   "a\xFF"
                   "b",
                   "a%FFb"},
        EncodeCase{"NUL dropped", std::string("a\0b", 3), "ab"},
        // Nothing typed into an address may end the attribute it is written into or open a
        // tag; what stays valid in a double-quoted attribute is left as typed.
        EncodeCase{"quotation mark that would end the attribute",
                   "https://shop.example/a\"onmouseover=\"alert(1)",
                   "https://shop.example/a%22onmouseover=%22alert(1)"},
        EncodeCase{"tag", "\"><script>", "%22%3E%3Cscript%3E"},
        EncodeCase{"control characters",
                   "a\x01"
                   "b\tc\x1F"
                   "d\x7F"
                   "e",
                   "a%01b%09c%1Fd%7Fe"},
        EncodeCase{"apostrophe, ampersand and blanks stay", "http://a/it's a&b.jpg?x=1 2",
                   "http://a/it's a&b.jpg?x=1 2"},
        EncodeCase{"quotation mark beside Chinese and an emoji",
                   std::string(kStudioUtf8) + "\"" + std::string(kEmoji) + "<",
                   std::string(kStudioGbk) + "%22%F0%9F%98%80%3C"},
        EncodeCase{"quotation mark behind a cut character", "a\xC3\"", "a%C3%22"}),
    CaseName{});

// A text longer than any internal buffer, with a substitution inside and near its end.
TEST(ToGbk, GoesOnToTheEndOfALongTextPastEverySubstitution)
{
    // kStudioUtf8 is four characters of three bytes each, so each half is 18000 bytes. The emoji
    // stands between the halves and the invalid FF just before "end", so a conversion that stopped
    // at a buffer's end or at a substitution would lose what follows.
    const std::string utf8 = repeated(kStudioUtf8, 1500) + std::string(kEmoji) + "x" +
                             repeated(kStudioUtf8, 1500) + "\xFF" + "end";
    const std::string gbk = repeated(kStudioGbk, 1500) + "?x" + repeated(kStudioGbk, 1500) + "?end";
    EXPECT_EQ(to_gbk(utf8), gbk);
}

// Only texts that GBK holds can come back: a '?' substitution cannot turn back into what it
// replaced.
class RoundTrip : public ::testing::TestWithParam<std::string_view> {};

TEST_P(RoundTrip, FromGbkGivesBackWhatToGbkTook)
{
    const std::string_view utf8 = GetParam();
    EXPECT_EQ(from_gbk(to_gbk(utf8)), utf8);
}

// Covers ASCII markup with its CR and tab, Chinese sentences with their punctuation, and
// full-width forms.
INSTANTIATE_TEST_SUITE_P(
    Texts, RoundTrip,
    ::testing::Values("", "<a href=\"x\">\r\r\n\t</a>", kStudioUtf8, "温馨提示 :",
                      "恭喜亲，代码已成功复制到剪切板，粘贴至店铺装修后台自定义模块即可显示效果！",
                      "轮播张数须为2至6的整数，请设置参数再试！",
                      "\xE2\x80\x94\xC2\xB7～　１９２０－３．５"));

struct DecodeCase {
    std::string name;
    std::string gbk;
    std::string utf8;
};

class FromGbk : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(FromGbk, GivesUtf8AndAQuestionMarkForABadPairWithoutStopping)
{
    const DecodeCase& c = GetParam();
    EXPECT_EQ(from_gbk(c.gbk), c.utf8);
}

// A bad pair gives one '?', and a second byte below 0x80, such as a blank or 0x7F, stays as itself
// and so can begin what follows. "\xFF\xFF" gives a single '?', and a first byte with nothing
// behind it gives '?' as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromGbk,
    ::testing::Values(DecodeCase{"empty", "", ""}, DecodeCase{"ASCII", "a b\r\n", "a b\r\n"},
                      DecodeCase{"Chinese", std::string(kStudioGbk), std::string(kStudioUtf8)},
                      DecodeCase{"em dash", "\xA1\xAA", "\xE2\x80\x94"},
                      DecodeCase{"second byte below the range", "a\x81 b", "a? b"},
                      DecodeCase{"second byte 7F", "\x81\x7F" + std::string(kStudioGbk),
                                 "?\x7F" + std::string(kStudioUtf8)},
                      DecodeCase{"first byte FF", "\xFF\xFFz", "?z"},
                      DecodeCase{"lone first byte at the end", "a\xD4", "a?"},
                      DecodeCase{"bad pair between Chinese",
                                 std::string(kStudioGbk) + "\x81\x20" + std::string(kStudioGbk),
                                 std::string(kStudioUtf8) + "? " + std::string(kStudioUtf8)}),
    CaseName{});

TEST(FromGbk, GoesOnToTheEndOfALongTextPastEveryBadPair)
{
    // About 12000 GBK bytes stand on each side of the bad pair, and a lone first byte ends the
    // text, so the decoder must go on past the one and still handle the other.
    const std::string gbk =
        repeated(kStudioGbk, 1500) + "\x81\x20" + repeated(kStudioGbk, 1500) + "x\xD4";
    const std::string utf8 =
        repeated(kStudioUtf8, 1500) + "? " + repeated(kStudioUtf8, 1500) + "x?";
    EXPECT_EQ(from_gbk(gbk), utf8);
}

} // namespace
} // namespace carousel
