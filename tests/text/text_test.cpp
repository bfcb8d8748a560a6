/*
 * Pins the helpers that work on GBK byte strings. Lengths, joins and comparisons count and order
 * raw bytes. Searches and replacements take 1-based byte positions clamped into range, and a
 * search steps over two-byte characters. Trimming and number reading know GBK's full-width forms,
 * and numbers are written in one fixed decimal style. Most suites are tables of cases run through
 * one parameterised test each. The last fixture switches the process to a locale with a decimal
 * comma to show that reading and writing numbers do not follow it.
 */
#include "text/text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

#include "support/case_names.h"

namespace carousel {
namespace {

// The int limits stand for positions, counts and values at the very edge of the range, to show
// that clamping gives the right answer there.
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// GBK bytes of the words the cases search for.
constexpr std::string_view kImageUnit = "\xCD\xBC\xC6\xAC\xB5\xA5\xD4\xAA"; // 图片单元
constexpr std::string_view kImageWidth = "\xCD\xBC\xBF\xED";                // 图宽
constexpr std::string_view kImageHeight = "\xCD\xBC\xB8\xDF";               // 图高
constexpr std::string_view kOffset = "\xC0\xA9\xD5\xB9";                    // 扩展

// ---- length and joining -------------------------------------------------------------------

TEST(TextLength, CountsBytesNotCharacters)
{
    EXPECT_EQ(text_length(""), 0);
    // A default string_view has no data at all and still counts as empty.
    EXPECT_EQ(text_length(std::string_view{}), 0);
    EXPECT_EQ(text_length("abc"), 3);
    EXPECT_EQ(text_length(kImageUnit), 8);
    // A length above 65535 still comes out whole.
    EXPECT_EQ(text_length(std::string(70000, 'x')), 70000);
}

TEST(JoinTexts, PutsTheTextsOneBehindTheOtherAndEmptyOnesAddNothing)
{
    // Literals, Text and string_view mix in one call; the empty literal and the default
    // string_view add nothing, so only "left:", "-", the word and "px" remain.
    EXPECT_EQ(join_texts("left:", "", "-", Text(kOffset), std::string_view{}, "px"),
              "left:-\xC0\xA9\xD5\xB9px");
    EXPECT_EQ(join_texts("", ""), "");
    EXPECT_EQ(join_texts("a", "b", "c"), "abc");
}

// ---- comparison ---------------------------------------------------------------------------

struct CompareCase {
    std::string_view name;
    std::string_view a;
    std::string_view b;
    // Exactly -1, 0 or 1, since it is compared for equality with what compare_texts gives.
    int expected;
};

class TextOrder : public ::testing::TestWithParam<CompareCase> {};

// The cases cover equal texts, prefixes and the byte order itself.
TEST_P(TextOrder, ComparesUnsignedBytesAndPutsTheShorterPrefixFirst)
{
    const CompareCase& c = GetParam();
    EXPECT_EQ(compare_texts(c.a, c.b), c.expected);
}

// Bytes compare as unsigned values, so every byte from 0x80 up, as any GBK first byte is, sorts
// after all of ASCII. Letter case follows the byte values, so "B" (0x42) comes before "a" (0x61).
INSTANTIATE_TEST_SUITE_P(
    Cases, TextOrder,
    ::testing::Values(CompareCase{"empty equals empty", "", "", 0},
                      CompareCase{"empty equals absent", "", std::string_view{}, 0},
                      CompareCase{"same text equal", "\xB1\xA3\xB4\xE6\xCA\xFD\xBE\xDD",
                                  "\xB1\xA3\xB4\xE6\xCA\xFD\xBE\xDD", 0}, // 保存数据
                      CompareCase{"prefix first", "a", "ab", -1},
                      CompareCase{"longer after its prefix", "ab", "a", 1},
                      CompareCase{"trailing blank sorts after", "abc", "abc ", -1},
                      CompareCase{"upper case before lower", "B", "a", -1},
                      CompareCase{"lower case after upper", "a", "A", 1},
                      CompareCase{"first difference decides", "abz", "aca", -1},
                      CompareCase{"GBK byte after ASCII", "\xB0\xA1", "z", 1},
                      CompareCase{"ASCII before GBK byte", "z", "\xB0\xA1", -1},
                      CompareCase{"0x80 after 0x7F", "\x80", "\x7F", 1},
                      CompareCase{"0xFF after 0x80", "a\xFF", "a\x80", 1}),
    CaseName{});

// ---- search -------------------------------------------------------------------------------

struct FindCase {
    std::string_view name;
    std::string_view text;
    std::string_view word;
    // start and expected are 1-based byte positions, and an expected -1 means not found.
    int start;
    int expected;
};

class FindText : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindText, FindsTheWordAtACharacterStartCountedFromTheStart)
{
    const FindCase& c = GetParam();
    EXPECT_EQ(find_text(c.text, c.word, c.start), c.expected);
}

// A start below 1 acts as 1, and a start beyond the last byte finds nothing. The answer always
// counts from byte 1: from start 2 in "abcabc" the match at byte 1 is passed over and 4 comes
// back.
INSTANTIATE_TEST_SUITE_P(
    StartClamping, FindText,
    ::testing::Values(FindCase{"start 1", "abcabc", "abc", 1, 1},
                      FindCase{"start 0 searches from byte 1", "abcabc", "abc", 0, 1},
                      FindCase{"start -1 searches from byte 1", "abcabc", "abc", -1, 1},
                      FindCase{"lowest start searches from byte 1", "abcabc", "abc", kIntMin, 1},
                      FindCase{"result counts from byte 1 not from start", "abcabc", "abc", 2, 4},
                      FindCase{"start on the match", "abcabc", "abc", 4, 4},
                      FindCase{"start on last byte finds one byte word", "abc", "c", 3, 3},
                      FindCase{"start just beyond the end", "abc", "c", 4, -1},
                      FindCase{"highest start", "abc", "c", kIntMax, -1}),
    CaseName{});

INSTANTIATE_TEST_SUITE_P(
    Failures, FindText,
    ::testing::Values(FindCase{"absent word", "abcdef", "xyz", 1, -1},
                      FindCase{"word longer than the rest", "abcd", "cde", 3, -1},
                      FindCase{"word longer than the text", "abc", "abcd", 1, -1},
                      FindCase{"empty text", "", "a", 1, -1},
                      FindCase{"empty text start 0", "", "a", 0, -1},
                      FindCase{"letter case differs", "Width", "width", 1, -1},
                      FindCase{"occurrence before the start", "abcdef", "b", 3, -1}),
    CaseName{});

// The scan moves one character at a time from start. A byte of 0x80 or more takes the next byte
// with it, whatever that byte is, so a match counts only where a character begins as counted from
// start. In "\xC4xy" from byte 1, C4 and x form one pair and x is never a start; from byte 2 it
// is.
INSTANTIATE_TEST_SUITE_P(
    TwoByteCharacters, FindText,
    ::testing::Values(
        // 图宽度: the word's bytes are all there; bytes, not words, are compared.
        FindCase{"word at the start of a longer word", "x\xCD\xBC\xBF\xED\xB6\xC8", kImageWidth, 1,
                 2},
        // 你好: E3 BA stands across the two characters.
        FindCase{"bytes across two characters", "\xC4\xE3\xBA\xC3", "\xE3\xBA", 1, -1},
        // 啊 then 图片单元 shifted by one byte: the scan pairs B0 CD, BC C6, AC B5, A5 D4, AA.
        FindCase{"word from the second byte of a character", "\xB0\xCD\xBC\xC6\xAC\xB5\xA5\xD4\xAA",
                 kImageUnit, 1, -1},
        FindCase{"shifted word followed by ASCII", "\xB0\xCD\xBC\xC6\xAC\xB5\xA5\xD4\xAA;x",
                 kImageUnit, 1, -1},
        FindCase{"start on a second byte takes it as a character start",
                 "\xB0\xCD\xBC\xC6\xAC\xB5\xA5\xD4\xAA", kImageUnit, 2, 2},
        // 你好你: from byte 2 the pairs are E3 BA, C3 C4; from byte 1 C3 C4 is not a character.
        FindCase{"shifted pairing holds through the run", "\xC4\xE3\xBA\xC3\xC4\xE3", "\xC3\xC4", 2,
                 4},
        FindCase{"aligned pairing misses the shifted word", "\xC4\xE3\xBA\xC3\xC4\xE3", "\xC3\xC4",
                 1, -1},
        // From byte 2, E3 pairs with the a behind it and steps over it.
        FindCase{"shifted pair swallows the ASCII byte behind it",
                 "\xC4\xE3"
                 "a\xBA\xC3",
                 "a", 2, -1},
        FindCase{"aligned scan finds the ASCII byte",
                 "\xC4\xE3"
                 "a\xBA\xC3",
                 "a", 1, 3},
        FindCase{"ASCII second byte taken as a character", "\xC4xy", "x", 2, 2},
        FindCase{"ASCII second byte of a pair is not a character start", "\xC4xy", "x", 1, -1},
        FindCase{"ASCII behind a pair is found", "\xC4xy", "y", 1, 3},
        FindCase{"lone first byte at the end ends the search", "ab\xC4", "c", 1, -1},
        FindCase{"lone first byte at the end can itself match", "ab\xC4", "\xC4", 1, 3},
        FindCase{"0x80 is a first byte", "\x80x", "x", 1, -1},
        FindCase{"0xFF is a first byte", "\xFFx", "x", 1, -1}),
    CaseName{});

// Every placeholder stands behind a byte below 0x80, so a caller's start may fall anywhere in
// front of it, even on the second byte of a character, and still find it.
TEST(FindText, FindsAWordBehindAnAsciiByteFromEveryStartUpToItsPosition)
{
    // 中文:图宽
    const std::string_view text = "\xD6\xD0\xCE\xC4:\xCD\xBC\xBF\xED";
    // Two characters fill bytes 1 to 4, ':' is byte 5 and the word begins at 6. Whichever byte
    // start lands on, byte 6 begins a character: from 2, D0 CE and C4 ':' pair up, and from 3, CE
    // C4 pair and ':' stands alone.
    const int position = 6;
    // Starts of -1 and 0 check that clamped starts act as start 1.
    for (int start = -1; start <= position; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(find_text(text, kImageWidth, start), position);
    }
    // From byte 7 the word's first byte lies behind the scan.
    EXPECT_EQ(find_text(text, kImageWidth, position + 1), -1);
}

// ---- byte range replacement ---------------------------------------------------------------

struct ReplaceCase {
    std::string_view name;
    std::string_view text;
    // 1-based like find_text's answer, so a failed search's -1 can be passed straight in and acts
    // on the start.
    int position;
    int count;
    std::string_view value;
    std::string_view expected;
};

class ReplaceRange : public ::testing::TestWithParam<ReplaceCase> {};

// position and count are ints, so the cases can reach negative and extreme values.
TEST_P(ReplaceRange, ReplacesTheClampedByteRange)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(replace_range(c.text, c.position, c.count, c.value), c.expected);
}

// position is clamped to 1 through one past the last byte, and count to 0 through the bytes left.
// So "abcdef" at 5 with count 10 replaces only "ef" and gives "abcdX". kIntMax for both still
// appends rather than wrapping round.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceRange,
    ::testing::Values(
        ReplaceCase{"inside", "abcdef", 2, 3, "XY", "aXYef"},
        ReplaceCase{"position 1", "abcdef", 1, 2, "X", "Xcdef"},
        ReplaceCase{"position 0 acts on the start", "abcdef", 0, 2, "X", "Xcdef"},
        ReplaceCase{"failed search position acts on the start", "abcdef", -1, 2, "X", "Xcdef"},
        ReplaceCase{"lowest position acts on the start", "abcdef", kIntMin, 1, "X", "Xbcdef"},
        ReplaceCase{"one beyond the end appends", "abcdef", 7, 2, "X", "abcdefX"},
        ReplaceCase{"far beyond the end appends", "abcdef", 9, 2, "X", "abcdefX"},
        ReplaceCase{"highest position and count append", "abcdef", kIntMax, kIntMax, "X",
                    "abcdefX"},
        ReplaceCase{"count 0 inserts", "abcdef", 3, 0, "X", "abXcdef"},
        ReplaceCase{"negative count inserts", "abcdef", 3, -5, "X", "abXcdef"},
        ReplaceCase{"lowest count inserts", "abcdef", 3, kIntMin, "X", "abXcdef"},
        ReplaceCase{"count past the end removes to the end", "abcdef", 5, 10, "X", "abcdX"},
        ReplaceCase{"highest count removes to the end", "abcdef", 2, kIntMax, "X", "aX"},
        ReplaceCase{"whole text", "abcdef", 1, 6, "X", "X"},
        ReplaceCase{"empty value only removes", "abcdef", 2, 3, "", "aef"},
        ReplaceCase{"empty text takes the value", "", 5, 3, "X", "X"},
        // 中文: the operation cuts through a character when told to.
        ReplaceCase{"bytes not characters", "\xD6\xD0\xCE\xC4", 2, 2, "X", "\xD6X\xC4"}),
    CaseName{});

// ---- placeholders -------------------------------------------------------------------------

struct FillCase {
    std::string_view name;
    std::string_view text;
    std::string_view word;
    // What the placeholder gives way to; it may be empty or begin with a sign.
    std::string_view value;
    std::string_view expected;
};

class FillPlaceholder : public ::testing::TestWithParam<FillCase> {};

// A found word gives way to the value. Without one, as many bytes as the word has give way at the
// start: "abcdef" with the three-byte "xyz" becomes "Vdef", and a text shorter than the word is
// replaced whole.
TEST_P(FillPlaceholder, ReplacesTheFirstOccurrenceOrTheFirstBytes)
{
    const FillCase& c = GetParam();
    EXPECT_EQ(fill_placeholder(c.text, c.word, c.value), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillPlaceholder,
    ::testing::Values(
        FillCase{"only the first occurrence", "h:\xCD\xBC\xB8\xDF;w:\xCD\xBC\xB8\xDF", kImageHeight,
                 "500", "h:500;w:\xCD\xBC\xB8\xDF"},
        FillCase{"negative value behind a minus sign", "left:-\xC0\xA9\xD5\xB9px;", kOffset, "-225",
                 "left:--225px;"},
        FillCase{"empty value removes the word", "a \xCD\xBC\xB8\xDF b", kImageHeight, "", "a  b"},
        FillCase{"absent word gives way to the first bytes", "abcdef", "xyz", "V", "Vdef"},
        FillCase{"absent word longer than the text", "ab", "wxyz", "V", "V"},
        FillCase{"absent word in the empty text", "", kImageHeight, "V", "V"},
        // 啊 then 图片单元 shifted by one byte: no occurrence at a character start, so the
        // first eight bytes give way.
        FillCase{"shifted word counts as absent", "\xB0\xCD\xBC\xC6\xAC\xB5\xA5\xD4\xAA",
                 kImageUnit, "V", "V\xAA"}),
    CaseName{});

TEST(FillPlaceholder, ALaterWordInsideAnEarlierValueIsFilledThere)
{
    // Filling does not shield earlier values. The B typed into A's value is now the first B, so
    // the second fill lands there and the placeholder "[B]" stays unfilled.
    const Text once = fill_placeholder("[A][B]", "A", "user typed B");
    EXPECT_EQ(once, "[user typed B][B]");
    EXPECT_EQ(fill_placeholder(once, "B", "7"), "[user typed 7][B]");
}

// ---- trimming -----------------------------------------------------------------------------

struct TrimCase {
    std::string_view name;
    std::string_view text;
    std::string_view expected;
};

class TrimAddress : public ::testing::TestWithParam<TrimCase> {};

// Only the blank, tab, CR and LF go, and only at the two ends; the full-width blank and other
// control bytes such as 0x01 and 0x0B stay.
TEST_P(TrimAddress, TakesWhatABrowsersAddressBarTakes)
{
    EXPECT_EQ(trim_address(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrimAddress,
    ::testing::Values(
        TrimCase{"nothing to trim", "http://a/b.jpg", "http://a/b.jpg"},
        TrimCase{"blanks, tabs and line breaks around", " \t\r\nhttp://a/b.jpg \t\r\n",
                 "http://a/b.jpg"},
        TrimCase{"inner blanks and tabs stay", "http://a/b c\td.jpg", "http://a/b c\td.jpg"},
        TrimCase{"only blanks", " \t \r\n", ""},
        TrimCase{"full width blank stays", "\xA1\xA1http://a ", "\xA1\xA1http://a"},
        TrimCase{"other control characters stay", "\x01http://a\x0B", "\x01http://a\x0B"}),
    CaseName{});

class TrimBlanks : public ::testing::TestWithParam<TrimCase> {};

// Only the ASCII blank and the full-width blank A1 A1 go, and only where they begin a character as
// counted from the front; tabs and line breaks stay.
TEST_P(TrimBlanks, RemovesBlanksAtTheEndsOnly)
{
    const TrimCase& c = GetParam();
    EXPECT_EQ(trim_blanks(c.text), c.expected);
}

// A lone first byte at the very end is dropped, and the end's trimming stops there, so "ab  \xC4"
// keeps its blanks. "  \xC4" still comes out empty, since its blanks are trimmed from the front.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimBlanks,
    ::testing::Values(TrimCase{"empty", "", ""}, TrimCase{"nothing to trim", "ab", "ab"},
                      TrimCase{"blanks only", "   ", ""},
                      TrimCase{"full width blanks only", "\xA1\xA1 \xA1\xA1", ""},
                      TrimCase{"blanks at both ends", "  ab  ", "ab"},
                      TrimCase{"full width blank at the start",
                               "\xA1\xA1"
                               "ab",
                               "ab"},
                      TrimCase{"full width blank at the end", "ab\xA1\xA1", "ab"},
                      TrimCase{"mixed blanks around Chinese", " \xA1\xA1\xD6\xD0\xCE\xC4\xA1\xA1 ",
                               "\xD6\xD0\xCE\xC4"},
                      TrimCase{"tabs stay", "\tab\t", "\tab\t"},
                      TrimCase{"line breaks stay", "\r\nab\r\n", "\r\nab\r\n"},
                      TrimCase{"blanks outside a tab go", " \tab\n ", "\tab\n"},
                      TrimCase{"inner blanks stay", "a b  c", "a b  c"},
                      TrimCase{"inner full width blank stays",
                               "a\xA1\xA1"
                               "b",
                               "a\xA1\xA1"
                               "b"},
                      TrimCase{"lone first byte at the end dropped", "ab\xC4", "ab"},
                      TrimCase{"blanks in front of a lone first byte stay", "ab  \xC4", "ab  "},
                      TrimCase{"full width blank in front of a lone first byte stays",
                               "ab\xA1\xA1\xC4", "ab\xA1\xA1"},
                      TrimCase{"lone first byte alone", "\xC4", ""},
                      TrimCase{"lone first byte behind leading blanks", "  \xC4", ""},
                      // The pair C4 20 is one character, not a character and a blank.
                      TrimCase{"blank byte inside a pair stays", "ab\xC4 ", "ab\xC4 "},
                      // 啊 then A1 B0: the A1 A1 in the middle stands across two characters.
                      TrimCase{"A1 A1 across two characters is not a blank", "\xB0\xA1\xA1\xB0",
                               "\xB0\xA1\xA1\xB0"},
                      TrimCase{"A1 A1 across a character and a lone byte", "\xB0\xA1\xA1",
                               "\xB0\xA1"}),
    CaseName{});

// ---- reading numbers ----------------------------------------------------------------------

struct NumberCase {
    std::string name;
    std::string text;
    // Compared for exact equality, so each case names one exact double.
    double expected;
};

class ToNumber : public ::testing::TestWithParam<NumberCase> {};

// A number may stand behind blanks, tabs, line breaks and full-width blanks. It takes one sign,
// digits around a point and an exponent, and ends at the first byte that cannot continue it. A
// text with no such start reads 0.
TEST_P(ToNumber, ReadsTheLeadingDecimalNumber)
{
    const NumberCase& c = GetParam();
    EXPECT_EQ(to_number(c.text), c.expected);
}

// 9007199254740993 is 2^53 + 1, which no double holds; it must round once to the nearer even
// value, 2^53. "0x1A" stops at the x and reads 0, and "+-1" reads 0 because only one sign is
// taken.
INSTANTIATE_TEST_SUITE_P(
    Plain, ToNumber,
    ::testing::Values(
        NumberCase{"empty", "", 0.0}, NumberCase{"whole", "1920", 1920.0},
        NumberCase{"fraction", "450.5", 450.5}, NumberCase{"rounded to nearest", "0.1", 0.1},
        NumberCase{"long mantissa rounded once", "9007199254740993", 9007199254740992.0},
        NumberCase{"many digits", "3.14159265358979323846264338327950288", 3.14159265358979323846},
        NumberCase{"leading zeros", "00012", 12.0}, NumberCase{"leading blanks", "   12", 12.0},
        NumberCase{"leading tab and line breaks", "\t\r\n\v\f12", 12.0},
        NumberCase{"unit behind", "12px", 12.0}, NumberCase{"unit in front", "px1920", 0.0},
        NumberCase{"blank inside ends the number", "1 2", 1.0},
        NumberCase{"thousands separator ends the number", "1,000", 1.0},
        NumberCase{"no hexadecimal", "0x1A", 0.0}, NumberCase{"point first", ".5", 0.5},
        NumberCase{"point last", "5.", 5.0}, NumberCase{"point alone", ".", 0.0},
        NumberCase{"minus", "-7", -7.0}, NumberCase{"plus", "+7", 7.0},
        NumberCase{"minus point", "-.5", -0.5}, NumberCase{"sign alone", "-", 0.0},
        NumberCase{"blank behind the sign", "- 1", 0.0}, NumberCase{"two signs", "+-1", 0.0},
        NumberCase{"words", "abc", 0.0}, NumberCase{"no infinity word", "inf", 0.0},
        NumberCase{"no not-a-number word", "nan", 0.0}),
    CaseName{});

// Any of e, E, d and D starts an exponent; with no digits behind it, the letter and its sign are
// left out and the mantissa stands. Results beyond the double range give infinity of the same
// sign, and results below it give 0. The digits' own scale joins the exponent before rounding: 400
// zeros after the point, then 1e400, give 10^-401 times 10^400, which is 0.1, not 0.
INSTANTIATE_TEST_SUITE_P(
    Exponents, ToNumber,
    ::testing::Values(NumberCase{"e", "1e3", 1000.0}, NumberCase{"E", "1E3", 1000.0},
                      NumberCase{"d", "1d3", 1000.0}, NumberCase{"D", "1D3", 1000.0},
                      NumberCase{"negative exponent", "1.5e-2", 0.015},
                      NumberCase{"plus exponent", "2e+2", 200.0},
                      NumberCase{"point then exponent", "5.e2", 500.0},
                      NumberCase{"letter without digits", "2e", 2.0},
                      NumberCase{"letter and plus without digits", "2e+", 2.0},
                      NumberCase{"letter and minus without digits", "2e-", 2.0},
                      NumberCase{"letter then a word", "2ex", 2.0},
                      NumberCase{"exponent ends at the next letter", "2e2e2", 200.0},
                      NumberCase{"exponent without mantissa", "e3", 0.0},
                      NumberCase{"zero with a huge exponent", "0e99999", 0.0},
                      NumberCase{"beyond the largest real", "1e400", kInfinity},
                      NumberCase{"beyond the largest real negative", "-1e400", -kInfinity},
                      NumberCase{"below the smallest real", "1e-400", 0.0},
                      NumberCase{"many digits with a negative exponent beyond the largest real",
                                 "1" + std::string(400, '0') + "e-50", kInfinity},
                      NumberCase{"many fraction zeros below the smallest real",
                                 "0." + std::string(400, '0') + "1", 0.0},
                      NumberCase{"many fraction zeros with an exponent in range",
                                 "0." + std::string(400, '0') + "1e400", 1e-1}),
    CaseName{});

// Full-width digits, signs, point and exponent letters read like their ASCII forms and mix with
// them, and the full-width blank is skipped in front. Any other two-byte character ends the
// number, and a lone A3 at the end is dropped.
INSTANTIATE_TEST_SUITE_P(
    FullWidth, ToNumber,
    ::testing::Values(
        NumberCase{"full width digits", "\xA3\xB1\xA3\xB9\xA3\xB2\xA3\xB0", 1920.0}, // １９２０
        // －３．５
        NumberCase{"full width minus and point", "\xA3\xAD\xA3\xB3\xA3\xAE\xA3\xB5", -3.5},
        NumberCase{"full width plus", "\xA3\xAB\xA3\xB7", 7.0}, // ＋７
        NumberCase{"full width blank skipped",
                   "\xA1\xA1"
                   "12",
                   12.0},
        NumberCase{"full width e", "\xA3\xB1\xA3\xE5\xA3\xB3", 1000.0}, // １ｅ３
        NumberCase{"full width E",
                   "1\xA3\xC5"
                   "3",
                   1000.0}, // 1Ｅ3
        NumberCase{"full width d",
                   "1\xA3\xE4"
                   "3",
                   1000.0}, // 1ｄ3
        NumberCase{"mixed widths", "1\xA3\xB2.\xA3\xB5", 12.5},
        NumberCase{"full width unit behind", "12\xA3\xF0\xA3\xF8", 12.0}, // 12ｐｘ
        NumberCase{"Chinese behind", "12\xD6\xD0", 12.0},
        NumberCase{"Chinese in front",
                   "\xD6\xD0"
                   "12",
                   0.0},
        NumberCase{"lone first byte at the end dropped", "12\xA3", 12.0},
        // A3 2E is not a full-width form: its second byte is below A1.
        NumberCase{"A3 with a low second byte is no point", "1\xA3.5", 1.0}),
    CaseName{});

// ---- writing numbers ----------------------------------------------------------------------

struct WholeTextCase {
    std::string_view name;
    int value;
    std::string_view expected;
};

class WholeNumberText : public ::testing::TestWithParam<WholeTextCase> {};

TEST_P(WholeNumberText, IsPlainDecimal)
{
    const WholeTextCase& c = GetParam();
    // The int overload of to_text.
    EXPECT_EQ(to_text(c.value), c.expected);
}

// kIntMin comes out whole, although its negation has no int.
INSTANTIATE_TEST_SUITE_P(Cases, WholeNumberText,
                         ::testing::Values(WholeTextCase{"zero", 0, "0"},
                                           WholeTextCase{"seven", 7, "7"},
                                           WholeTextCase{"width", 1920, "1920"},
                                           WholeTextCase{"negative", -5, "-5"},
                                           WholeTextCase{"largest", kIntMax, "2147483647"},
                                           WholeTextCase{"smallest", kIntMin, "-2147483648"}),
                         CaseName{});

struct RealTextCase {
    std::string_view name;
    double value;
    std::string_view expected;
};

class RealNumberText : public ::testing::TestWithParam<RealTextCase> {};

// Values are rounded to 13 significant digits, and trailing zeros and a bare point are dropped.
// The plain form holds while the rounded value's exponent is from -4 to 12; otherwise the
// scientific form shows a signed exponent of at least three digits. The form is chosen after
// rounding: 9999999999999.5 rounds to 1e13 and so turns scientific, and 0.000099999999999999
// rounds to 0.0001 and so turns plain.
TEST_P(RealNumberText, HasThirteenSignificantDigitsAndThreeExponentDigits)
{
    const RealTextCase& c = GetParam();
    EXPECT_EQ(to_text(c.value), c.expected);
}

// 0.1 + 0.2 lands a little above 0.3, but far below the 13th digit, so "0.3" comes out; the
// largest double shows the same rounding at the top of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RealNumberText,
    ::testing::Values(
        RealTextCase{"zero", 0.0, "0"}, RealTextCase{"whole", 390.0, "390"},
        RealTextCase{"negative whole", -200.0, "-200"}, RealTextCase{"half", 685.5, "685.5"},
        RealTextCase{"negative half", -0.5, "-0.5"},
        RealTextCase{"third", 1.0 / 3.0, "0.3333333333333"},
        RealTextCase{"two thirds rounded up", 2.0 / 3.0, "0.6666666666667"},
        RealTextCase{"sum of tenths", 0.1 + 0.2, "0.3"},
        RealTextCase{"tiny fraction dropped", 1234567.0000001, "1234567"},
        RealTextCase{"largest plain", 9999999999999.0, "9999999999999"},
        RealTextCase{"smallest plain", 0.0001, "0.0001"},
        RealTextCase{"small with all digits", 0.00012345678901234, "0.0001234567890123"},
        RealTextCase{"1e13", 1e13, "1e+013"}, RealTextCase{"1e15", 1e15, "1e+015"},
        RealTextCase{"thirteen digits scientific", 12345678901230.0, "1.234567890123e+013"},
        RealTextCase{"rounding reaches the scientific form", 9999999999999.5, "1e+013"},
        RealTextCase{"rounding raises the exponent", 99999999999995.0, "1e+014"},
        RealTextCase{"rounding reaches the plain form", 0.000099999999999999, "0.0001"},
        RealTextCase{"1e-5", 0.00001, "1e-005"}, RealTextCase{"negative 1e-5", -1e-5, "-1e-005"},
        RealTextCase{"2.5e-7", 2.5e-7, "2.5e-007"},
        RealTextCase{"three digit exponent", 1.5e300, "1.5e+300"},
        RealTextCase{"three digit negative exponent", 1e-100, "1e-100"},
        RealTextCase{"largest real", std::numeric_limits<double>::max(), "1.797693134862e+308"}),
    CaseName{});

// The values the generator computes for its templates: read from the untrimmed box texts,
// computed as reals and written back with up to 13 significant digits.
struct ComputedValueCase {
    std::string_view name;
    // A function rather than a number, so each value is computed when its case runs, not when the
    // table is built.
    std::function<double()> value;
    std::string_view expected;
};

class ComputedValueText : public ::testing::TestWithParam<ComputedValueCase> {};

TEST_P(ComputedValueText, ReadsLikeTheGeneratedTemplateExpects)
{
    const ComputedValueCase& c = GetParam();
    // The value is computed here, under the locale the test runs with.
    EXPECT_EQ(to_text(c.value()), c.expected);
}

// Worked values: (1920 - 550) / 2 = 685. An empty box reads 0, so 0 - 10 = -10, and "px1920" reads
// 0, so (0 - 550) / 2 = -275. " 1920" is read past its blank while " 1000 " is trimmed first,
// giving (1920 - 1000) / 2 = 460.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputedValueText,
    ::testing::Values(
        ComputedValueCase{"module height", [] { return to_number("500") - to_number("10"); },
                          "490"},
        ComputedValueCase{"module height with fraction",
                          [] { return to_number("450.5") - to_number("10"); }, "440.5"},
        ComputedValueCase{"module height of empty box",
                          [] { return to_number("") - to_number("10"); }, "-10"},
        ComputedValueCase{"offset", [] { return (to_number("1920") - to_number("550")) / 2; },
                          "685"},
        ComputedValueCase{"offset with fraction",
                          [] { return (to_number("1921") - to_number("950")) / 2; }, "485.5"},
        ComputedValueCase{"negative offset",
                          [] { return (to_number("500") - to_number("950")) / 2; }, "-225"},
        ComputedValueCase{
            "offset of full width width",
            [] { return (to_number("\xA3\xB1\xA3\xB9\xA3\xB2\xA3\xB0") - to_number("550")) / 2; },
            "685"},
        ComputedValueCase{"offset of width with unit",
                          [] { return (to_number("1920px") - to_number("550")) / 2; }, "685"},
        ComputedValueCase{"offset of width behind a unit",
                          [] { return (to_number("px1920") - to_number("550")) / 2; }, "-275"},
        ComputedValueCase{"half spacing", [] { return to_number("1000") / 2; }, "500"},
        ComputedValueCase{"half spacing with fraction", [] { return to_number("999") / 2; },
                          "499.5"},
        ComputedValueCase{
            "left offset",
            [] { return (to_number(" 1920") - to_number(trim_blanks(" 1000 "))) / 2; }, "460"},
        ComputedValueCase{"top offset", [] { return (to_number("500") - 110) / 2; }, "195"},
        ComputedValueCase{"top offset with fraction", [] { return (to_number("451") - 110) / 2; },
                          "170.5"},
        ComputedValueCase{"top offset of empty box", [] { return (to_number("") - 110) / 2; },
                          "-55"}),
    CaseName{});

struct HexCase {
    std::string_view name;
    std::uint32_t value;
    // An unsigned 32-bit value, so a negative colour arrives through a cast and shows all eight
    // digits.
    std::string_view expected;
};

class HexText : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexText, IsUpperCaseWithoutLeadingZeros)
{
    const HexCase& c = GetParam();
    EXPECT_EQ(to_hex_text(c.value), c.expected);
}

// As 32 bits, -256 is 0xFFFFFF00, and 65280 is 0xFF00, so no leading zeros appear in front of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexText,
    ::testing::Values(HexCase{"zero", 0, "0"}, HexCase{"ten", 10, "A"}, HexCase{"255", 255, "FF"},
                      HexCase{"green only", 65280, "FF00"}, HexCase{"cyan", 16776960, "FFFF00"},
                      HexCase{"all letters", 0xABCDEF, "ABCDEF"},
                      HexCase{"white", 16777215, "FFFFFF"},
                      HexCase{"minus one", static_cast<std::uint32_t>(-1), "FFFFFFFF"},
                      HexCase{"negative", static_cast<std::uint32_t>(std::int32_t{-256}),
                              "FFFFFF00"}),
    CaseName{});

// ---- truncation ---------------------------------------------------------------------------

struct TruncateCase {
    std::string_view name;
    double value;
    int expected;
};

class TruncateToWhole : public ::testing::TestWithParam<TruncateCase> {};

// Truncates toward zero, clamps results beyond the int range to its ends, and gives 0 for NaN.
TEST_P(TruncateToWhole, DropsTheFractionTowardZeroAndClamps)
{
    const TruncateCase& c = GetParam();
    EXPECT_EQ(truncate_to_whole(c.value), c.expected);
}

// 2147483647.9 truncates to 2147483647, which is kIntMax itself, while 2147483648.0 and infinity
// lie beyond it and clamp to it. -2147483648.9 truncates to kIntMin, and -0.5 and -0.0 both give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TruncateToWhole,
    ::testing::Values(
        TruncateCase{"positive", 3.9, 3}, TruncateCase{"negative", -3.9, -3},
        TruncateCase{"negative half", -2.5, -2}, TruncateCase{"almost three", 2.999, 2},
        TruncateCase{"small negative", -0.5, 0}, TruncateCase{"negative zero", -0.0, 0},
        TruncateCase{"whole", 600.0, 600}, TruncateCase{"tiny", 1e-300, 0},
        TruncateCase{"below the largest", 2147483646.5, 2147483646},
        TruncateCase{"just above the largest", 2147483647.9, kIntMax},
        TruncateCase{"one beyond the largest", 2147483648.0, kIntMax},
        TruncateCase{"huge", 1e12, kIntMax}, TruncateCase{"infinity", kInfinity, kIntMax},
        TruncateCase{"above the smallest", -2147483647.5, -2147483647},
        TruncateCase{"just below the smallest", -2147483648.9, kIntMin},
        TruncateCase{"hugely negative", -1e12, kIntMin},
        TruncateCase{"negative infinity", -kInfinity, kIntMin},
        TruncateCase{"not a number", std::numeric_limits<double>::quiet_NaN(), 0}),
    CaseName{});

// ---- independence from the process locale -------------------------------------------------

// The window toolkit may switch the process to the user's locale; a decimal comma there
// must not change how numbers are read and written.
class NumbersUnderACommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setlocale with nullptr only reports the current locale; its text is copied because a
        // later setlocale call may overwrite it.
        saved_ = std::setlocale(LC_ALL, nullptr);
#ifdef CAROUSEL_TEST_LOCALES
        // LOCPATH points the C library at the locale folder named at build time; if de_DE.UTF-8
        // cannot be set from there, LOCPATH is unset again so the installed locales are tried.
        setenv("LOCPATH", CAROUSEL_TEST_LOCALES, 1);
        // Returning keeps LOCPATH set while the test runs; TearDown unsets it.
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
            return;
        }
        unsetenv("LOCPATH");
#endif
        // Installed locales spell the codeset either way, so both names are tried for each
        // language.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) {
                return;
            }
        }
        // Without a comma locale the checks below would prove nothing, so the test is skipped, not
        // failed.
        GTEST_SKIP() << "no locale with a decimal comma could be set";
    }

    void TearDown() override
    {
        // Puts back the locale saved in SetUp, so later tests in the process run under the locale
        // they started with.
        std::setlocale(LC_ALL, saved_.c_str());
        unsetenv("LOCPATH");
    }

private:
    // The name of the locale before SetUp, kept as its own copy.
    std::string saved_;
};

TEST_F(NumbersUnderACommaLocale, ReadAndWriteWithAPoint)
{
    // Confirms that the locale really writes a comma, since under a point locale every check below
    // would pass anyway.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(to_number("3.5"), 3.5);
    // The comma ends the number even under this locale, just as "1,000" reads 1 in the plain
    // cases.
    EXPECT_EQ(to_number("3,5"), 3.0);
    EXPECT_EQ(to_number("2.5e-7"), 2.5e-7);
    EXPECT_EQ(to_text(485.5), "485.5");
    EXPECT_EQ(to_text(2.5e-7), "2.5e-007");
    // 1234567 is an int, so the whole-number form is checked under the comma locale too.
    EXPECT_EQ(to_text(1234567), "1234567");
}

} // namespace
} // namespace carousel
