/*
 * Checks a profile reader and writer that are to match the Windows profile string functions.
 * profile_value and profile_with_value work on file contents in memory, and read_profile_string
 * and write_profile_strings work on files on disk. Table cases fix the reading rules, the
 * 10239-byte read limit and the exact bytes each write produces, and round-trip cases tie writing
 * to reading. The disk tests check that a write replaces the file by rename in the folder of the
 * last link target, keeps its mode, and refuses read-only, unreadable or unreachable files without
 * leaving a temporary file. Some run in a child process or as another user, and the other-user
 * ones skip when that run cannot be made.
 */
#include "settings/profile_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.h"
#include "support/files.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace carousel {
namespace {

using namespace std::string_literals;

std::string replace_all(std::string s, std::string_view from, std::string_view to)
{
    // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
    // again. For example, "\r\n" to "\n" turns "a\r\nb\r\n" into "a\nb\n".
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at)) {
        s.replace(at, from.size(), to);
        at += to.size();
    }
    return s;
}

// ---------------------------------------------------------------------------------------------
// Reading one value by section and key

struct ReadCase {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    std::string expected;
};

// name3 has no '=', name2 has a quoted value, and section2 holds no keys.
const std::string kSampleFile = "[section1]\r\nname1=val1\r\nname2=\"val2\"\r\nname3\r\nname4=a\r\n"
                                "[section2]\r\n";
const std::string kPlainFile = "[S]\r\nk=v\r\n";

// Two-byte characters whose second byte is an ASCII "]" or letter.
const std::string kYi = "\x81\x5D";    // 乚, second byte "]"
const std::string kShang = "\x81\x41"; // 丄, second byte "A"
const std::string kHao = "\x81\x61";   // 乤, second byte "a"

// Names asked for lose only spaces, while names and values in the file lose spaces, tabs and
// vertical tabs. Quotes are removed only when the first and last characters are the same quote.
// Only the first matching section and the first matching key count, a key before any section
// cannot be reached, and a zero byte ends the value. Letter case folds only for single-byte ASCII
// letters, never for the second byte of a two-byte character.
const std::vector<ReadCase> kReadCases = {
    {"plain_value", kSampleFile, "section1", "name1", "val1"},
    {"key_of_other_letter_case", kSampleFile, "section1", "NaMe1", "val1"},
    {"section_of_other_letter_case", kSampleFile, "SECTION1", "name1", "val1"},
    {"enclosing_double_quotes_removed", kSampleFile, "section1", "name2", "val2"},
    {"missing_key", kSampleFile, "section1", "notakey", ""},
    {"missing_section", kSampleFile, "notasection", "name1", ""},
    {"line_without_equals_is_no_key", kSampleFile, "section1", "name3", ""},
    {"blanks_inside_double_quotes_kept", "[S]\r\nk=  \"   v   \"  \r\n", "S", "k", "   v   "},
    {"blanks_inside_single_quotes_kept", "[S]\r\nk=  '   v   '  \r\n", "S", "k", "   v   "},
    {"mismatched_quotes_kept", "[S]\r\nk=  \"   v   '  \r\n", "S", "k", "\"   v   '"},
    {"crossed_quotes_kept", "[S]\r\nk='\"   v   '\"\r\n", "S", "k", "'\"   v   '\""},
    {"only_outer_quotes_removed_double_single", "[S]\r\nk=\"'v'\"\r\n", "S", "k", "'v'"},
    {"only_outer_quotes_removed_single_double", "[S]\r\nk='\"v\"'\r\n", "S", "k", "\"v\""},
    {"only_outer_quotes_removed_double_double", "[S]\r\nk=\"\"v\"\"\r\n", "S", "k", "\"v\""},
    {"only_outer_quotes_removed_single_single", "[S]\r\nk=''v''\r\n", "S", "k", "'v'"},
    {"lone_quote_kept", "[S]\r\nk=\"\r\n", "S", "k", "\""},
    {"value_spaces_trimmed", "[S]\r\nk= v \r\n", "S", "k", "v"},
    {"value_tabs_trimmed", "[S]\r\nk=\tv\t\r\n", "S", "k", "v"},
    {"value_vertical_tabs_trimmed", "[S]\r\nk=\vv\v\r\n", "S", "k", "v"},
    {"value_inner_blanks_kept", "[S]\r\nk= a \t b \r\n", "S", "k", "a \t b"},
    {"key_spaces_trimmed", "[S]\r\n k =v\r\n", "S", "k", "v"},
    {"key_tabs_trimmed", "[S]\r\n\tk\t=v\r\n", "S", "k", "v"},
    {"key_vertical_tabs_trimmed", "[S]\r\n\vk\v=v\r\n", "S", "k", "v"},
    {"section_spaces_trimmed", "[ x ]\r\nk=v\r\n", "x", "k", "v"},
    {"section_tabs_trimmed", "[\tx\t]\r\nk=v\r\n", "x", "k", "v"},
    {"section_vertical_tabs_trimmed", "[\vx\v]\r\nk=v\r\n", "x", "k", "v"},
    {"indented_section_line", "  [S]\r\nk=v\r\n", "S", "k", "v"},
    {"asked_section_loses_spaces", kPlainFile, " S ", "k", "v"},
    {"asked_key_loses_spaces", kPlainFile, "S", " k ", "v"},
    {"asked_section_keeps_tab", kPlainFile, "\tS", "k", ""},
    {"asked_key_keeps_tab", kPlainFile, "S", "k\t", ""},
    {"first_of_duplicate_keys", "[S]\r\nk=v1\r\nk=v2", "S", "k", "v1"},
    {"first_of_duplicate_keys_even_empty", "[S]\r\nk=\r\nk=x\r\n", "S", "k", ""},
    {"only_first_of_duplicate_sections", "[S]\r\n[S]\r\nk=v", "S", "k", ""},
    {"later_section_of_same_name_ignored", "[S]\r\na=1\r\n[T]\r\n[S]\r\nk=v\r\n", "S", "k", ""},
    {"comment_line_is_no_key", "[S]\r\n;k=v\r\n", "S", "k", ""},
    {"comment_line_not_found_by_its_text", "[S]\r\n;k=v\r\n", "S", ";k", ""},
    {"indented_comment_line", "[S]\r\n \t;k=v\r\n", "S", "k", ""},
    {"semicolon_inside_value", "[S]\r\nk=;x\r\n", "S", "k", ";x"},
    {"hash_is_no_comment", "[S]\r\n#k=v\r\n", "S", "#k", "v"},
    {"text_after_bracket_ignored", "[S]k=v\r\n", "S", "k", ""},
    {"missing_closing_bracket_tolerated", "[S   \r\nk=v\r\n", "S", "k", "v"},
    {"no_opening_bracket_no_section", "S]\r\nk=v\r\n", "S", "k", ""},
    {"section_ends_at_first_bracket", "[sec]whoops]\r\nk=v\r\n", "sec", "k", "v"},
    {"section_not_up_to_last_bracket", "[sec]whoops]\r\nk=v\r\n", "sec]whoops", "k", ""},
    {"key_before_first_section_unreachable", "k=v\r\n[S]\r\nk2=v2\r\n", "", "k", ""},
    {"key_before_first_section_not_in_next", "k=v\r\n[S]\r\nk2=v2\r\n", "S", "k", ""},
    {"empty_section_name", "[]\r\nk=v\r\n", "", "k", "v"},
    {"empty_value", "[S]\r\nk=\r\n", "S", "k", ""},
    {"equals_inside_value", "[S]\r\nk=a=b\r\n", "S", "k", "a=b"},
    {"key_of_section_after_blank_lines", "\r\n\r\n[S]\r\n\r\nk=v\r\n", "S", "k", "v"},
    {"key_not_found_in_next_section", "[S]\r\n[T]\r\nk=v\r\n", "S", "k", ""},
    {"value_cut_at_byte_zero", "[S]\r\nk=ab\0cd\r\n"s, "S", "k", "ab"},
    {"last_line_without_break", "[S]\r\nk=v", "S", "k", "v"},
    // GBK: 测试 / 名 / 值
    {"gbk_names_and_value", "[\xB2\xE2\xCA\xD4]\r\n\xC3\xFB=\xD6\xB5\r\n", "\xB2\xE2\xCA\xD4",
     "\xC3\xFB", "\xD6\xB5"},
    {"gbk_second_byte_bracket_is_no_bracket", "[" + kYi + "]\r\nk=v\r\n", kYi, "k", "v"},
    {"gbk_second_byte_bracket_then_text", "[" + kYi + "]x\r\nk=v\r\n", kYi, "k", "v"},
    // Without a closing bracket the name runs to the end of the line, second byte and all.
    {"gbk_second_byte_bracket_without_closing", "[" + kYi + "\r\nk=v\r\n", "\x81", "k", ""},
    {"gbk_second_byte_letter_never_folded", "[S]\r\n" + kShang + "=1\r\n", "S", kHao, ""},
    {"gbk_names_fold_their_ascii_letters", "[S]\r\n" + kShang + "a=1\r\n", "s", kShang + "A", "1"},
};

struct LineEnding {
    const char* name;
    const char* bytes;
};

// Every reading case holds with CR LF, a lone CR or a lone LF as line ends.
class ProfileRead : public ::testing::TestWithParam<std::tuple<ReadCase, LineEnding>> {};

TEST_P(ProfileRead, ReadsValueAsWindowsDoes)
{
    const auto& [c, ending] = GetParam();
    // Every "\r\n" in the case becomes the ending under test; no expected value holds a line end,
    // so the expectations stay the same for all three.
    const std::string content = replace_all(c.content, "\r\n", ending.bytes);
    EXPECT_EQ(profile_value(content, c.section, c.key), c.expected);
}

// Combine runs each read case once per line ending, with names such as plain_value_crlf,
// plain_value_cr and plain_value_lf.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileRead,
                         ::testing::Combine(::testing::ValuesIn(kReadCases),
                                            ::testing::Values(LineEnding{"crlf", "\r\n"},
                                                              LineEnding{"cr", "\r"},
                                                              LineEnding{"lf", "\n"})),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    std::get<1>(row.param).name;
                         });

// ---------------------------------------------------------------------------------------------
// The read limit

struct CutCase {
    const char* name;
    std::string stored; // the value as it stands in the file
    std::string expected;
};

std::string repeat(std::string_view unit, std::size_t times)
{
    std::string s;
    for (std::size_t i = 0; i < times; ++i) {
        s.append(unit);
    }
    return s;
}

const std::string kZhong = "\xD6\xD0"; // 中

// A value read back is at most 10239 bytes, and a two-byte character that would cross that limit
// is dropped whole. "a" plus 5119 characters is 1 + 10238 = 10239 bytes and fits. Without the "a",
// the 5120th character would take bytes 10239 and 10240, so only 10238 bytes remain. The limit
// applies after quotes and edge blanks are removed.
const std::vector<CutCase> kCutCases = {
    {"at_limit_kept", std::string(10239, 'a'), std::string(10239, 'a')},
    {"one_over_cut", std::string(10240, 'a'), std::string(10239, 'a')},
    {"far_over_cut", std::string(70000, 'a'), std::string(10239, 'a')},
    {"character_ending_at_limit_kept", "a" + repeat(kZhong, 6000), "a" + repeat(kZhong, 5119)},
    {"character_across_limit_dropped", repeat(kZhong, 6000), repeat(kZhong, 5119)},
    {"cut_after_quotes_removed", "\"" + std::string(10239, 'a') + "\"", std::string(10239, 'a')},
    {"cut_after_blanks_trimmed", "   " + std::string(10240, 'a'), std::string(10239, 'a')},
};

class ProfileReadLimit : public ::testing::TestWithParam<CutCase> {};

TEST_P(ProfileReadLimit, LongValueIsCutToWholeCharacters)
{
    const CutCase& c = GetParam();
    // The line "next=1" after the value shows that a cut value does not spill into the following
    // line.
    EXPECT_EQ(profile_value("[S]\r\nk=" + c.stored + "\r\nnext=1\r\n", "S", "k"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadLimit, ::testing::ValuesIn(kCutCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// Writing one value

struct WriteCall {
    std::string section;
    std::string key;
    std::string value;
};

struct WriteCase {
    const char* name;
    std::string before;
    std::vector<WriteCall> calls;
    // Calls are applied in order, each to the previous call's output, and the final text must
    // match after byte for byte.
    std::string after;
};

// Replaced lines keep the file's spelling of the key but lose its indent and the blanks around
// '='. New keys go right after the section's last key line, ahead of any blank lines that follow
// it. Lines that start with ';' do not count as keys, so ';' keys are added as new lines each time
// and pile up in reverse order. CR and LF inside a value are written as blanks, so a value can
// never start a new line. Every written line ends in "\r\n", whatever endings the rest of the file
// uses.
const std::vector<WriteCase> kWriteCases = {
    {"new_file", "", {{"App", "key", "string"}}, "[App]\r\nkey=string\r\n"},
    {"empty_file_no_leading_break", "", {{"S", "k", "v"}}, "[S]\r\nk=v\r\n"},
    {"build_up_keys_and_sections",
     "",
     {{"App1", "key1", "string1"},
      {"App1", "key2", "string2"},
      {"App1", "key3", "string3"},
      {"App2", "key4", "string4"},
      {"App3", "key5", "string5"}},
     "[App1]\r\nkey1=string1\r\nkey2=string2\r\nkey3=string3\r\n[App2]\r\nkey4=string4\r\n"
     "[App3]\r\nkey5=string5\r\n"},
    {"zero_bytes_before_first_section_kept",
     "Data \0 before \0 first \0 section"s,
     {{"section1", "key1", "string1"}},
     "Data \0 before \0 first \0 section\r\n[section1]\r\nkey1=string1\r\n"s},
    {"new_keys_after_last_key_existing_replaced_in_place",
     "[S]\r\nb=value\r\na=value\r\n",
     {{"S", "z", ""}, {"S", "b", ""}, {"S", "y", ""}, {"S", "a", ""}},
     "[S]\r\nb=\r\na=\r\nz=\r\ny=\r\n"},
    {"comment_keys_written_as_new_lines",
     "",
     {{"S", "z", ""}, {"S", ";y", ""}, {"S", "a", ""}, {"S", ";b", ""}, {"S", ";c", ""}},
     "[S]\r\nz=\r\na=\r\n;c=\r\n;b=\r\n;y=\r\n"},
    {"comments_stay_in_place",
     ";comment0\r\n[S]\r\n;comment1\r\nb=value\r\n;comment2\r\na=value\r\n",
     {{"S", "z", ""}, {"S", ";x", ""}, {"S", "y", ""}, {"S", "a", ""}, {"S", "b", ""}},
     ";comment0\r\n[S]\r\n;comment1\r\nb=\r\n;comment2\r\na=\r\nz=\r\ny=\r\n;x=\r\n"},
    {"file_key_spelling_kept",
     "[SectionName]\r\nTestKey=TestValue",
     {{"SectionName", "TESTKEY", "TestValue2"}},
     "[SectionName]\r\nTestKey=TestValue2\r\n"},
    {"file_section_spelling_kept",
     "[SectionName]\r\nTestKey=TestValue",
     {{"SECTIONNAME", "TestKey", "TestValue2"}},
     "[SectionName]\r\nTestKey=TestValue2\r\n"},
    {"section_name_loses_spaces", "", {{" sec ", "key", "v"}}, "[sec]\r\nkey=v\r\n"},
    {"key_name_loses_spaces", "", {{"S", " key ", "v"}}, "[S]\r\nkey=v\r\n"},
    {"value_spaces_written", "", {{"S", "k", " v "}}, "[S]\r\nk= v \r\n"},
    {"value_tabs_written", "", {{"S", "k", "\tv\t"}}, "[S]\r\nk=\tv\t\r\n"},
    {"value_line_feeds_written_as_blanks", "", {{"S", "k", "\nv\n"}}, "[S]\r\nk= v \r\n"},
    {"value_cannot_add_a_section",
     "[S]\r\nk=1\r\n",
     {{"S", "k", "a\r\n[Evil]\r\nx=1"}},
     "[S]\r\nk=a  [Evil]  x=1\r\n"},
    {"empty_value", "", {{"S", "k", ""}}, "[S]\r\nk=\r\n"},
    {"comment_key_twice",
     "",
     {{"S", ";key", "v"}, {"S", ";key", "v"}},
     "[S]\r\n;key=v\r\n;key=v\r\n"},
    {"blank_line_stays_after_last_key",
     "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n",
     {{"A", "z", "3"}},
     "[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n"},
    {"replaced_line_loses_blanks_around_equals",
     "[A]\r\nk = old\r\n",
     {{"A", "k", "new"}},
     "[A]\r\nk=new\r\n"},
    {"replaced_line_loses_indent",
     "[A]\r\n  K\t=  old  \r\nz=1\r\n",
     {{"A", "k", "new"}},
     "[A]\r\nK=new\r\nz=1\r\n"},
    {"gbk_names_and_value",
     "[\xC5\xE4\xD6\xC3]\r\n",
     {{"\xC5\xE4\xD6\xC3", "\xC3\xFB", "\xD6\xB5"}},
     "[\xC5\xE4\xD6\xC3]\r\n\xC3\xFB=\xD6\xB5\r\n"},
    {"same_value_same_bytes", kPlainFile, {{"S", "k", "v"}}, kPlainFile},
    {"section_without_keys_gets_key_under_header",
     "[A]\r\n;c\r\n\r\n[B]\r\ny=2\r\n",
     {{"A", "z", "3"}},
     "[A]\r\nz=3\r\n;c\r\n\r\n[B]\r\ny=2\r\n"},
    {"header_at_end_without_break", "[A]", {{"A", "z", "3"}}, "[A]\r\nz=3\r\n"},
    {"last_key_at_end_without_break", "[A]\r\nx=1", {{"A", "z", "3"}}, "[A]\r\nx=1\r\nz=3\r\n"},
    {"new_section_after_lone_cr", "[A]\r\nx=1\r", {{"B", "y", "2"}}, "[A]\r\nx=1\r[B]\r\ny=2\r\n"},
    {"other_line_ends_kept",
     "[A]\nx=1\n\n[B]\ry=2\r",
     {{"A", "x", "5"}},
     "[A]\nx=5\r\n\n[B]\ry=2\r"},
    {"key_before_first_section_untouched",
     "k=1\r\n[S]\r\n",
     {{"S", "k", "2"}},
     "k=1\r\n[S]\r\nk=2\r\n"},
    {"first_of_duplicate_sections_written",
     "[S]\r\na=1\r\n[T]\r\n[S]\r\nk=1\r\n",
     {{"S", "k", "2"}},
     "[S]\r\na=1\r\nk=2\r\n[T]\r\n[S]\r\nk=1\r\n"},
    {"first_of_duplicate_keys_written",
     "[S]\r\nk=1\r\nk=2\r\n",
     {{"S", "k", "3"}},
     "[S]\r\nk=3\r\nk=2\r\n"},
    {"line_without_equals_left_alone",
     "[S]\r\nk\r\n;c\r\n",
     {{"S", "k", "1"}},
     "[S]\r\nk=1\r\nk\r\n;c\r\n"},
    {"gbk_second_byte_bracket_finds_section",
     "[" + kYi + "]\r\nk=1\r\n",
     {{kYi, "k", "2"}},
     "[" + kYi + "]\r\nk=2\r\n"},
    {"gbk_second_byte_letter_is_other_key",
     "[S]\r\n" + kShang + "=1\r\n",
     {{"S", kHao, "2"}},
     "[S]\r\n" + kShang + "=1\r\n" + kHao + "=2\r\n"},
    {"other_sections_byte_for_byte",
     "; top\r\n[A]\r\n  a = 1 \r\n\r\n[S]\r\n; note\r\nk=1\r\n\r\n[B]\r\nb=\"2\"\r\n",
     {{"S", "k", "9"}, {"S", "n", "8"}},
     "; top\r\n[A]\r\n  a = 1 \r\n\r\n[S]\r\n; note\r\nk=9\r\nn=8\r\n\r\n[B]\r\nb=\"2\"\r\n"},
};

class ProfileWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, WritesFileAsWindowsDoes)
{
    const WriteCase& c = GetParam();
    std::string content = c.before;
    for (const WriteCall& call : c.calls) {
        // Each call rewrites the text that the previous call produced, so cases with several calls
        // also test where each new key lands.
        content = profile_with_value(content, call.section, call.key, call.value);
    }
    EXPECT_EQ(content, c.after);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// What a value that was written reads back as

struct RoundTripCase {
    const char* name;
    std::string written;
    std::string read;
};

// What a written value loses when read back: the blanks at its edges and a matching pair of
// enclosing quotes. Each CR or LF becomes one blank, so "a\r\nb\rc\nd" reads back as "a  b c d".
const std::vector<RoundTripCase> kRoundTripCases = {
    {"equals_signs_kept", "/item.htm?id=1&spm=a=b", "/item.htm?id=1&spm=a=b"},
    {"inner_blanks_kept", "a b\tc", "a b\tc"},
    {"edge_blanks_lost", " \t/a.jpg\v ", "/a.jpg"},
    {"enclosing_double_quotes_lost", "\"/a.jpg\"", "/a.jpg"},
    {"enclosing_single_quotes_lost", "'/a.jpg'", "/a.jpg"},
    {"mismatched_quotes_kept", "\"/a.jpg'", "\"/a.jpg'"},
    {"line_breaks_become_blanks", "a\r\nb\rc\nd", "a  b c d"},
    {"semicolon_and_brackets_kept", ";[x]", ";[x]"},
    {"gbk_kept", "\xCD\xBC\xC6\xAC.jpg", "\xCD\xBC\xC6\xAC.jpg"},
};

class ProfileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProfileRoundTrip, ValueReadsBackByTheFormatsRules)
{
    const RoundTripCase& c = GetParam();
    // The three starting files are: empty, holding the key already, and with S after another
    // section and no final line break. The value must read back the same way from each of them.
    for (const std::string before : {"", "[S]\r\nk=old\r\n", "[T]\r\nk=t\r\n[S]\r\na=1"}) {
        const std::string after = profile_with_value(before, "S", "k", c.written);
        EXPECT_EQ(profile_value(after, "S", "k"), c.read) << "file before: " << before;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileRoundTrip, ::testing::ValuesIn(kRoundTripCases),
                         [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------------------------------------
// The file on disk

namespace fs = std::filesystem;
using test_support::file_bytes;
using test_support::put_file;
using test_support::TempDir;

// Written in order against kOldFile: k is replaced in place, n is added after it, and the leading
// comment line stays.
const std::vector<std::pair<Text, Text>> kNewEntries = {{"k", "new"}, {"n", "1"}};
const std::string kOldFile = "; kept\r\n[S]\r\nk=old\r\n";
const std::string kNewFile = "; kept\r\n[S]\r\nk=new\r\nn=1\r\n";

using test_support::in_child_process;
using test_support::OtherUserRun;
using test_support::run_as_other_user;

// Results of a write run in a child process or as another user.
constexpr int kRefused = 0;
constexpr int kWritten = 1;
constexpr int kSetUpWrong = 2; // the test's files are not as the case needs them

// Every name below `folder`, as a path relative to it; links are not followed.
std::set<std::string> names_below(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(entry.path().lexically_relative(folder).string());
    }
    return names;
}

class ProfileFile : public ::testing::Test {
protected:
    // The fixture's own temporary folder is expected to hold nothing but this file once each write
    // test has run, which the entries() checks rely on.
    fs::path file() const { return folder_.path() / "config.ini"; }

    TempDir folder_;
};

TEST_F(ProfileFile, MissingFileReadsEmptyAndIsNotCreated)
{
    EXPECT_EQ(read_profile_string(file(), "S", "k"), "");
    EXPECT_FALSE(fs::exists(file()));
}

// Each call reads the file again, so a replaced or removed file shows at once; no earlier value is
// kept between calls.
TEST_F(ProfileFile, ReadSeesEveryChangeOfTheFile)
{
    put_file(file(), "[S]\r\nk=1\r\n");
    EXPECT_EQ(read_profile_string(file(), "S", "k"), "1");
    put_file(file(), "[S]\r\nk=2\r\n");
    EXPECT_EQ(read_profile_string(file(), "S", "k"), "2");
    fs::remove(file());
    EXPECT_EQ(read_profile_string(file(), "S", "k"), "");
}

TEST_F(ProfileFile, WriteCreatesMissingFile)
{
    ASSERT_TRUE(write_profile_strings(file(), "App", {{"key", "string"}}));
    EXPECT_EQ(file_bytes(file()), "[App]\r\nkey=string\r\n");
    // Only config.ini remains, so the write leaves no temporary file beside it.
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

TEST_F(ProfileFile, WriteAppliesAllKeysInOrderAndKeepsTheRest)
{
    put_file(file(), kOldFile);
    ASSERT_TRUE(write_profile_strings(file(), "S", kNewEntries));
    EXPECT_EQ(file_bytes(file()), kNewFile);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

// A file replaced by a rename leaves other names of the old file with the old bytes; a file
// rewritten in place would change them too, and a crash half-way would lose it.
TEST_F(ProfileFile, WriteReplacesFileInsteadOfRewritingIt)
{
    put_file(file(), kOldFile);
    const fs::path other_name = folder_.path() / "old.ini";
    // A hard link shares the file's data. A rename gives file() new data, while other_name keeps
    // the old bytes.
    fs::create_hard_link(file(), other_name);
    ASSERT_TRUE(write_profile_strings(file(), "S", kNewEntries));
    EXPECT_EQ(file_bytes(file()), kNewFile);
    EXPECT_EQ(file_bytes(other_name), kOldFile);
}

TEST_F(ProfileFile, WriteIntoMissingFolderFails)
{
    const fs::path missing = folder_.path() / "missing" / "config.ini";
    // The write fails without making the missing folder.
    EXPECT_FALSE(write_profile_strings(missing, "S", kNewEntries));
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{});
}

TEST_F(ProfileFile, WriteWhereFolderIsAFileFails)
{
    const fs::path not_a_folder = folder_.path() / "plain";
    put_file(not_a_folder, "data");
    EXPECT_FALSE(write_profile_strings(not_a_folder / "config.ini", "S", kNewEntries));
    EXPECT_EQ(file_bytes(not_a_folder), "data");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"plain"});
}

TEST_F(ProfileFile, UnreadableFileIsNotReplaced)
{
    // A directory in the file's place cannot be read as a profile. The write has to fail rather
    // than treat it as missing and put a new file there.
    fs::create_directory(file());
    put_file(file() / "inside", "x");
    EXPECT_FALSE(write_profile_strings(file(), "S", kNewEntries));
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(file_bytes(file() / "inside"), "x");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

TEST_F(ProfileFile, WriteInFolderWithoutWriteAccessFailsAndKeepsFile)
{
    put_file(file(), kOldFile);
    // The file is readable by all and the folder is 0555, so the other user can read the file but
    // cannot create a temporary file or rename one into the folder.
    fs::permissions(file(), fs::perms(0644));
    fs::permissions(folder_.path(), fs::perms(0555));
    const OtherUserRun run = run_as_other_user(folder_.path(), [this] {
        if (read_profile_string(file(), "S", "k") != "old") {
            return kSetUpWrong;
        }
        // kSetUpWrong separates a run that could not even read the file from a write that was
        // refused as intended.
        return write_profile_strings(file(), "S", kNewEntries) ? kWritten : kRefused;
    });
    // The folder is given back its write access right after the run, before any skip or check,
    // whatever the run returned.
    fs::permissions(folder_.path(), fs::perms(0700));
    if (!run.not_run.empty()) {
        GTEST_SKIP() << run.not_run;
    }
    EXPECT_EQ(run.result, kRefused);
    EXPECT_EQ(file_bytes(file()), kOldFile);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

// The replacement is made beside the file the link points to, so a link into a folder the
// user may not write is refused there, even where the link's own folder is writable: the link
// is not turned into a file and the target keeps its values.
TEST_F(ProfileFile, LinkIntoAFolderWithoutWriteAccessFailsAndKeepsBoth)
{
    const fs::path real = folder_.path() / "real";
    fs::create_directory(real);
    put_file(real / "settings.ini", kOldFile);
    fs::permissions(real / "settings.ini", fs::perms(0666));
    fs::create_symlink("real/settings.ini", file());
    // The target itself stays 0666; only its folder becomes read-only, so the one thing the write
    // cannot do is create and rename its replacement beside the target.
    fs::permissions(real, fs::perms(0555));
    fs::permissions(folder_.path(), fs::perms(0777));
    const OtherUserRun run = run_as_other_user(folder_.path(), [this] {
        if (read_profile_string(file(), "S", "k") != "old") {
            return kSetUpWrong;
        }
        return write_profile_strings(file(), "S", kNewEntries) ? kWritten : kRefused;
    });
    fs::permissions(real, fs::perms(0700));
    fs::permissions(folder_.path(), fs::perms(0700));
    if (!run.not_run.empty()) {
        GTEST_SKIP() << run.not_run;
    }
    EXPECT_EQ(run.result, kRefused);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    EXPECT_EQ(file_bytes(real / "settings.ini"), kOldFile);
    EXPECT_EQ(names_below(folder_.path()),
              (std::set<std::string>{"config.ini", "real", "real/settings.ini"}));
}

// A file that exists but cannot be read must not be taken for a missing one: replacing it would
// lose everything it holds.
TEST_F(ProfileFile, FileThatCannotBeReadIsNotReplaced)
{
    put_file(file(), kOldFile);
    // Mode 0200 is write-only, so the other user cannot read the file but could still open it for
    // writing.
    fs::permissions(file(), fs::perms(0200));
    fs::permissions(folder_.path(), fs::perms(0777));
    const OtherUserRun run = run_as_other_user(folder_.path(), [this] {
        // The file must read as empty and the folder must be writable for the other user;
        // otherwise the case is not the one it means to test.
        if (read_profile_string(file(), "S", "k") != "" ||
            ::access(folder_.path().c_str(), W_OK) != 0) {
            return kSetUpWrong;
        }
        return write_profile_strings(file(), "S", kNewEntries) ? kWritten : kRefused;
    });
    fs::permissions(folder_.path(), fs::perms(0700));
    fs::permissions(file(), fs::perms(0600));
    if (!run.not_run.empty()) {
        GTEST_SKIP() << run.not_run;
    }
    EXPECT_EQ(run.result, kRefused);
    EXPECT_EQ(file_bytes(file()), kOldFile);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

// A file size limit makes the write of the replacement fail half-way, as a full disk would.
TEST_F(ProfileFile, WriteFailingHalfWayKeepsFileAndLeavesNoTemporary)
{
    put_file(file(), kOldFile);
    const int result = in_child_process([this] {
        // A 16-byte file size limit makes any longer write fail. SIGXFSZ is ignored so the write
        // returns an error instead of ending the process. Running in a child process keeps the
        // limit out of the rest of the test run.
        const rlimit small{16, 16};
        if (std::signal(SIGXFSZ, SIG_IGN) == SIG_ERR || ::setrlimit(RLIMIT_FSIZE, &small) != 0) {
            return kSetUpWrong;
        }
        return write_profile_strings(file(), "S", {{"k", std::string(100, 'x')}}) ? kWritten
                                                                                  : kRefused;
    });
    EXPECT_EQ(result, kRefused);
    EXPECT_EQ(file_bytes(file()), kOldFile);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

// A settings file that is a symbolic link is written through it: the link stays a link, the
// file it ends at gets the new values by an atomic replacement in its own folder, and no
// temporary file is left in either folder.
struct LinkCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links; // name -> target, made in order
    std::string target;                                     // where the values must arrive
    // When false, the link points at a file that does not exist yet, and the write has to create
    // it there.
    bool target_exists;
};

class LinkedProfileFile : public ProfileFile, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedProfileFile, IsWrittenThroughItsLinks)
{
    const LinkCase& c = GetParam();
    // Every case has the real folder, which is why "real" is always among the expected names.
    fs::create_directory(folder_.path() / "real");
    const fs::path target = folder_.path() / c.target;
    if (c.target_exists) {
        put_file(target, kOldFile);
    }
    // A second name of the target shows that it was replaced, not rewritten in place.
    const fs::path other_name = folder_.path() / "other.ini";
    if (c.target_exists) {
        fs::create_hard_link(target, other_name);
    }
    for (const auto& [name, link_target] : c.links) {
        // A target written with a leading "/" is made absolute within the test's folder.
        const fs::path to = link_target.starts_with('/') ? folder_.path() / link_target.substr(1)
                                                         : fs::path(link_target);
        // Links are made in the listed order; a link can be created before the file it points to
        // exists.
        fs::create_symlink(to, folder_.path() / name);
    }

    ASSERT_TRUE(write_profile_strings(file(), "S", kNewEntries));

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
    // A target that did not exist before holds only the new section, without kOldFile's comment.
    EXPECT_EQ(file_bytes(target), c.target_exists ? kNewFile : "[S]\r\nk=new\r\nn=1\r\n");
    EXPECT_EQ(read_profile_string(file(), "S", "k"), "new");
    if (c.target_exists) {
        EXPECT_EQ(file_bytes(other_name), kOldFile);
    }
    // The expected names are real, the target, every link and, when there is one, the second name.
    // Anything else found would be a temporary file left over.
    std::set<std::string> expected{"real", c.target};
    for (const auto& link : c.links) {
        expected.insert(link.first);
    }
    if (c.target_exists) {
        expected.insert("other.ini");
    }
    EXPECT_EQ(names_below(folder_.path()), expected) << "no temporary file may be left";
}

// In the case of the link to a link, middle.ini's target "settings.ini" is resolved against real,
// the folder middle.ini is in, not against the test's folder.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkedProfileFile,
    ::testing::Values(
        LinkCase{"RelativeLinkIntoAnotherFolder",
                 {{"config.ini", "real/settings.ini"}},
                 "real/settings.ini",
                 true},
        LinkCase{"AbsoluteLink", {{"config.ini", "/real/settings.ini"}}, "real/settings.ini", true},
        LinkCase{"LinkToALinkRelativeToItsOwnFolder",
                 {{"real/middle.ini", "settings.ini"}, {"config.ini", "real/middle.ini"}},
                 "real/settings.ini",
                 true},
        LinkCase{"LinkToAFileNotYetMade",
                 {{"config.ini", "real/settings.ini"}},
                 "real/settings.ini",
                 false}),
    CaseName{});

TEST_F(ProfileFile, LinkThatLoopsIsNotWritten)
{
    fs::create_symlink("loop.ini", file());
    fs::create_symlink("config.ini", folder_.path() / "loop.ini");
    // config.ini and loop.ini point at each other, so no final file can be found. The write fails
    // and both names stay links.
    EXPECT_FALSE(write_profile_strings(file(), "S", kNewEntries));
    EXPECT_EQ(folder_.entries(), (std::vector<std::string>{"config.ini", "loop.ini"}));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file())));
}

TEST_F(ProfileFile, LinkToAReadOnlyFileIsNotWritten)
{
    fs::create_directory(folder_.path() / "real");
    const fs::path target = folder_.path() / "real" / "settings.ini";
    put_file(target, kOldFile);
    fs::permissions(target, fs::perms(0444));
    fs::create_symlink("real/settings.ini", file());
    EXPECT_FALSE(write_profile_strings(file(), "S", kNewEntries));
    // Write permission is given back after the attempt so the target can be read and checked.
    fs::permissions(target, fs::perms(0600));
    EXPECT_EQ(file_bytes(target), kOldFile);
    EXPECT_EQ(names_below(folder_.path()),
              (std::set<std::string>{"config.ini", "real", "real/settings.ini"}));
}

std::string mode_name(const ::testing::TestParamInfo<int>& row)
{
    // The mode is printed as at least three octal digits: 0444 gives "mode_444" and 0 gives
    // "mode_000".
    char octal[8];
    std::snprintf(octal, sizeof octal, "%03o", static_cast<unsigned>(row.param));
    return std::string("mode_") + octal;
}

class ReadOnlyProfileFile : public ProfileFile, public ::testing::WithParamInterface<int> {};

// A file without write permission counts as read-only, as Windows' read-only attribute, even
// for root.
TEST_P(ReadOnlyProfileFile, WriteFailsAndKeepsFile)
{
    put_file(file(), kOldFile);
    fs::permissions(file(), fs::perms(GetParam()));
    EXPECT_FALSE(write_profile_strings(file(), "S", kNewEntries));
    fs::permissions(file(), fs::perms(0600));
    EXPECT_EQ(file_bytes(file()), kOldFile);
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"config.ini"});
}

// Each of these modes lacks owner write; 0555 adds execute and 0000 gives no access at all, and
// the write must fail and leave the file as it was in every case.
INSTANTIATE_TEST_SUITE_P(Modes, ReadOnlyProfileFile, ::testing::Values(0444, 0400, 0555, 0000),
                         mode_name);

class PermissionsOfProfileFile : public ProfileFile, public ::testing::WithParamInterface<int> {};

TEST_P(PermissionsOfProfileFile, ReplacedFileKeepsPermissions)
{
    put_file(file(), kOldFile);
    fs::permissions(file(), fs::perms(GetParam()));
    ASSERT_TRUE(write_profile_strings(file(), "S", kNewEntries));
    // A replacement file made by rename would start with a new file's mode; the old mode has to be
    // carried over exactly.
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms(GetParam()));
    EXPECT_EQ(file_bytes(file()), kNewFile);
}

INSTANTIATE_TEST_SUITE_P(Modes, PermissionsOfProfileFile, ::testing::Values(0600, 0640, 0644, 0664),
                         mode_name);

TEST_F(ProfileFile, NewFileGetsUsualPermissionsLessUmask)
{
    // A umask of 027 clears group write and all bits for others, so 0666 becomes 0640. It is put
    // back before the ASSERT, so a failure cannot leave the process with the changed umask.
    const mode_t previous = ::umask(027);
    const bool written = write_profile_strings(file(), "S", kNewEntries);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(fs::status(file()).permissions(), fs::perms(0640));
}

} // namespace
} // namespace carousel
